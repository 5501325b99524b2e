/*
 * Turns lists of loosely typed file values into typed parameters and back, blends parameters, and
 * keeps them by name in an ordered set. The list form begins with the kind's name, followed by the
 * values, and the Deserialize methods check everything in locals before they touch the parameter,
 * so a refused list changes nothing but the error text. Blending and copying between two
 * parameters first test their kinds and do nothing on a mismatch. ParamSet owns its parameters and
 * renews a layout stamp whenever Put or Remove changes its entries, which lets users such as
 * Config keep raw pointers until the stamp differs.
 */
#include "camera/config/ConfigParams.hpp"

#include <cmath>
#include <cstdint>

#include "camera/framework/Interpolation.hpp"

namespace Game::ConfigTypes {

using GlobalComponent::AnyList;
using GlobalComponent::AnyValue;

namespace {

// Position is meaning here: ConfigValueName and ParseConfigValue cast between an index and the
// enumerator, so the order must match ConfigValue's numbering. The same texts are written by the
// Serialize methods, and both loops' limit of 6 is this table's length.
constexpr std::string_view kNames[] = {"Bool", "Range", "Vector3", "Vector2", "String", "Selection"};

// A number of the file as a float: any of the number kinds the reader gives.
bool readNumber(const AnyValue& v, float& out) {
    if (const float* f = v.As<float>()) out = *f;
    else if (const double* d = v.As<double>()) out = static_cast<float>(*d);
    else if (const std::int64_t* l = v.As<std::int64_t>()) out = static_cast<float>(*l);
    else if (const std::int32_t* i = v.As<std::int32_t>()) out = static_cast<float>(*i);
    else return false;
    // Tested after narrowing, so a double too large for a float, such as 1e300, is refused once it
    // has become infinite. In that case out has already been written.
    return std::isfinite(out);
}

// Whole number kinds are taken directly, because a float holds only 24 significant bits: 16777217
// would come back as 16777216.
bool readIndex(const AnyValue& v, int& out) {
    if (const std::int32_t* i = v.As<std::int32_t>()) {
        out = *i;
        return true;
    }
    if (const std::int64_t* l = v.As<std::int64_t>()) {
        // Returns at once rather than falling through to the float path below.
        if (*l < INT32_MIN || *l > INT32_MAX) return false;
        out = static_cast<int>(*l);
        return true;
    }
    float f = 0.0f;
    // 2.0 passes and 2.5 does not. The upper bound is exclusive because 2147483647 has no exact
    // float; the nearest is 2147483648, which no longer fits an int.
    if (!readNumber(v, f) || f != std::floor(f) || f < -2147483648.0f || f >= 2147483648.0f) return false;
    out = static_cast<int>(f);
    return true;
}

// Element 0 is the kind's name, hence count + 1 and values[i + 1]: a Range needs four elements.
// Surplus elements are ignored. A failure may leave out partly filled, so callers pass a local
// array and copy it only on success.
bool readNumbers(const AnyList& values, float* out, std::size_t count, std::string_view kind, std::string& error) {
    if (values.size() < count + 1) {
        error = std::string(kind) + " needs " + std::to_string(count) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i)
        if (!readNumber(values[i + 1], out[i])) {
            error = std::string(kind) + " value " + std::to_string(i + 1) + " is not a finite number";
            return false;
        }
    return true;
}

// The parameter as the kind P, or nullptr for another kind (a kind test, not a
// dynamic cast: the blend runs over every parameter every frame).
template <class P>
const P* as(const Param& p) {
    // The static cast is valid only while each Kind belongs to exactly one class; a new parameter
    // class needs its own.
    return p.Type() == P::Kind ? static_cast<const P*>(&p) : nullptr;
}

}  // namespace

// The range test covers a kind cast from an arbitrary integer, which would otherwise index past
// the table.
std::string_view ConfigValueName(ConfigValue kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < 6 ? kNames[index] : std::string_view("Unknown");
}

bool ParseConfigValue(std::string_view name, ConfigValue& kind) {
    for (int i = 0; i < 6; ++i)
        if (kNames[i] == name) {
            kind = static_cast<ConfigValue>(i);
            return true;
        }
    return false;
}

// The result holds its class's default values. A kind outside the enumerators gives nullptr, so a
// new enumerator needs a case here as well as a name in kNames.
std::unique_ptr<Param> MakeParam(ConfigValue kind) {
    switch (kind) {
        case ConfigValue::Bool: return std::make_unique<BoolParam>();
        case ConfigValue::Range: return std::make_unique<RangeParam>();
        case ConfigValue::Vector3: return std::make_unique<Vector3Param>();
        case ConfigValue::Vector2: return std::make_unique<Vector2Param>();
        case ConfigValue::String: return std::make_unique<StringParam>();
        case ConfigValue::Selection: return std::make_unique<SelectionParam>();
    }
    return nullptr;
}

// --- Range ------------------------------------------------------------------

AnyList RangeParam::Serialize() const {
    // The order value, min, max is the one Deserialize reads back.
    return {AnyValue::Of(std::string("Range")), AnyValue::Of(value), AnyValue::Of(min), AnyValue::Of(max)};
}

bool RangeParam::Deserialize(const AnyList& values, std::string& error) {
    float read[3];
    if (!readNumbers(values, read, 3, "Range", error)) return false;
    value = read[0];
    min = read[1];
    max = read[2];
    return true;
}

// The limits blend along with the value, so midway through a transition they lie between those of
// the two modes.
void RangeParam::Interpolate(const Param& p0, const Param& p1, float t) {
    const RangeParam* a = as<RangeParam>(p0);
    const RangeParam* b = as<RangeParam>(p1);
    if (!a || !b) return;
    value = Interpolation::LerpS2(a->value, b->value, t);
    min = Interpolation::LerpS2(a->min, b->min, t);
    max = Interpolation::LerpS2(a->max, b->max, t);
}

void RangeParam::Set(const Param& p) {
    if (const RangeParam* o = as<RangeParam>(p)) {
        value = o->value;
        min = o->min;
        max = o->max;
    }
}

// Goes through Set, so a field added to the class must be added to Set too or clones will lack it.
std::unique_ptr<Param> RangeParam::Clone() const {
    auto copy = std::make_unique<RangeParam>();
    copy->Set(*this);
    return copy;
}

// --- Vector3 ----------------------------------------------------------------

AnyList Vector3Param::Serialize() const {
    return {AnyValue::Of(std::string("Vector3")), AnyValue::Of(value.x), AnyValue::Of(value.y), AnyValue::Of(value.z)};
}

bool Vector3Param::Deserialize(const AnyList& values, std::string& error) {
    float read[3];
    if (!readNumbers(values, read, 3, "Vector3", error)) return false;
    value = {read[0], read[1], read[2]};
    return true;
}

void Vector3Param::Interpolate(const Param& p0, const Param& p1, float t) {
    const Vector3Param* a = as<Vector3Param>(p0);
    const Vector3Param* b = as<Vector3Param>(p1);
    if (a && b) value = Interpolation::LerpS2(a->value, b->value, t);
}

void Vector3Param::Set(const Param& p) {
    if (const Vector3Param* o = as<Vector3Param>(p)) value = o->value;
}

std::unique_ptr<Param> Vector3Param::Clone() const {
    auto copy = std::make_unique<Vector3Param>();
    copy->Set(*this);
    return copy;
}

// --- Vector2 ----------------------------------------------------------------

AnyList Vector2Param::Serialize() const {
    return {AnyValue::Of(std::string("Vector2")), AnyValue::Of(value.x), AnyValue::Of(value.y)};
}

bool Vector2Param::Deserialize(const AnyList& values, std::string& error) {
    float read[2];
    if (!readNumbers(values, read, 2, "Vector2", error)) return false;
    value = {read[0], read[1]};
    return true;
}

void Vector2Param::Interpolate(const Param& p0, const Param& p1, float t) {
    const Vector2Param* a = as<Vector2Param>(p0);
    const Vector2Param* b = as<Vector2Param>(p1);
    if (a && b) value = Interpolation::LerpS2(a->value, b->value, t);
}

void Vector2Param::Set(const Param& p) {
    if (const Vector2Param* o = as<Vector2Param>(p)) value = o->value;
}

std::unique_ptr<Param> Vector2Param::Clone() const {
    auto copy = std::make_unique<Vector2Param>();
    copy->Set(*this);
    return copy;
}

// --- String -----------------------------------------------------------------

AnyList StringParam::Serialize() const { return {AnyValue::Of(std::string("String")), AnyValue::Of(value)}; }

bool StringParam::Deserialize(const AnyList& values, std::string& error) {
    // The size is tested first, since values[1] exists only from two elements on.
    const std::string* text = values.size() >= 2 ? values[1].As<std::string>() : nullptr;
    if (!text) {
        error = "String needs a text";
        return false;
    }
    value = *text;
    return true;
}

// Text has no halfway state: the goal's text is taken on the first call, whatever the share, even
// 0.
void StringParam::Interpolate(const Param&, const Param& p1, float) {
    // Equal texts are left alone, so a settled blend never copies.
    if (const StringParam* b = as<StringParam>(p1); b && b->value != value) value = b->value;
}

void StringParam::Set(const Param& p) {
    if (const StringParam* o = as<StringParam>(p)) value = o->value;
}

std::unique_ptr<Param> StringParam::Clone() const {
    auto copy = std::make_unique<StringParam>();
    copy->Set(*this);
    return copy;
}

// --- Bool -------------------------------------------------------------------

AnyList BoolParam::Serialize() const { return {AnyValue::Of(std::string("Bool")), AnyValue::Of(value)}; }

bool BoolParam::Deserialize(const AnyList& values, std::string& error) {
    const bool* flag = values.size() >= 2 ? values[1].As<bool>() : nullptr;
    if (!flag) {
        error = "Bool needs true or false";
        return false;
    }
    value = *flag;
    return true;
}

// Switches to the goal's flag at once, without regard to the share.
void BoolParam::Interpolate(const Param&, const Param& p1, float) {
    if (const BoolParam* b = as<BoolParam>(p1)) value = b->value;
}

void BoolParam::Set(const Param& p) {
    if (const BoolParam* o = as<BoolParam>(p)) value = o->value;
}

std::unique_ptr<Param> BoolParam::Clone() const {
    auto copy = std::make_unique<BoolParam>();
    copy->Set(*this);
    return copy;
}

// --- Selection --------------------------------------------------------------

AnyList SelectionParam::Serialize() const {
    AnyList out{AnyValue::Of(std::string("Selection")), AnyValue::Of(static_cast<std::int32_t>(index))};
    for (const std::string& option : value) out.push_back(AnyValue::Of(option));
    return out;
}

// The list is the name, the index, then the options. With "Selection", 1, "A", "B" the index 1
// picks "B"; an index of 2 would be refused.
bool SelectionParam::Deserialize(const AnyList& values, std::string& error) {
    int read = 0;
    if (values.size() < 2 || !readIndex(values[1], read)) {
        error = "Selection needs a whole index";
        return false;
    }
    std::vector<std::string> options;
    for (std::size_t i = 2; i < values.size(); ++i) {
        const std::string* option = values[i].As<std::string>();
        if (!option) {
            // Numbered from 0, as the index counts options, whereas readNumbers numbers its values
            // from 1.
            error = "Selection option " + std::to_string(i - 2) + " is not a text";
            return false;
        }
        options.push_back(*option);
    }
    // An empty option list always fails here, as no index can be below 0 options.
    if (read < 0 || read >= static_cast<int>(options.size())) {
        error = "Selection index " + std::to_string(read) + " names none of its " + std::to_string(options.size()) +
                " options";
        return false;
    }
    index = read;
    value = std::move(options);
    return true;
}

// Only the index moves; this parameter keeps its own option list, and the index is read against
// that.
void SelectionParam::Interpolate(const Param&, const Param& p1, float) {
    if (const SelectionParam* b = as<SelectionParam>(p1)) index = b->index;
}

void SelectionParam::Set(const Param& p) {
    if (const SelectionParam* o = as<SelectionParam>(p)) index = o->index;
}

std::unique_ptr<Param> SelectionParam::Clone() const {
    auto copy = std::make_unique<SelectionParam>();
    copy->Set(*this);
    return copy;
}

// Exact, case-sensitive match; of duplicate options the first wins, and -1 means none.
int SelectionParam::Find(std::string_view text) const {
    for (std::size_t i = 0; i < value.size(); ++i)
        if (value[i] == text) return static_cast<int>(i);
    return -1;
}

// The view points into the stored option, so it must not outlive a change of the list. The range
// test is needed because Set and Interpolate take an index without comparing it with this list.
std::string_view SelectionParam::Selected() const {
    if (index < 0 || index >= static_cast<int>(value.size())) return {};
    return value[static_cast<std::size_t>(index)];
}

// --- ParamSet ---------------------------------------------------------------

ParamSet::ParamSet(const ParamSet& other) {
    // Each parameter is duplicated, so the two sets share none; null entries stay null and the
    // order is kept.
    entries_.reserve(other.entries_.size());
    for (const Entry& e : other.entries_) entries_.emplace_back(e.first, e.second ? e.second->Copy() : nullptr);
}

ParamSet& ParamSet::operator=(const ParamSet& other) {
    // The copy is complete before anything here is replaced, so a failed allocation leaves this
    // set as it was. Assigning the temporary picks the move assignment, not this operator again.
    if (this != &other) *this = ParamSet(other);
    return *this;
}

// A linear scan. The set keeps ownership of the result, and nullptr means either a missing name or
// an entry holding no parameter.
Param* ParamSet::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.first == name) return e.second.get();
    return nullptr;
}

// The hint is a guessed position, confirmed by name before use, so a stale one costs only the full
// scan.
Param* ParamSet::Find(std::string_view name, std::size_t hint) const {
    if (hint < entries_.size() && entries_[hint].first == name) return entries_[hint].second.get();
    return Find(name);
}

// Replacing keeps the entry's position but destroys the old parameter, so pointers to it dangle;
// that is why the stamp is renewed here as well as for a new name.
void ParamSet::Put(std::string_view name, std::unique_ptr<Param> param) {
    for (Entry& e : entries_)
        if (e.first == name) {
            e.second = std::move(param);
            layout_.renew();
            return;
        }
    entries_.emplace_back(std::string(name), std::move(param));
    layout_.renew();
}

namespace {
// Tells whether Set alone can make one parameter equal the other. Selections must also have equal
// options, since Set would leave those behind.
bool sameShape(const Param* a, const Param* b) {
    if (!a || !b) return a == b;
    if (a->Type() != b->Type()) return false;
    const auto* sa = as<SelectionParam>(*a);
    return !sa || sa->value == as<SelectionParam>(*b)->value;
}
}  // namespace

// With matching layouts the values are written into the existing parameters: pointers stay valid
// and the stamp is not renewed. The comparison goes by position, so the same names in another
// order count as different and take the full assignment, which replaces the parameter objects.
void ParamSet::CopyValuesFrom(const ParamSet& other) {
    if (this == &other) return;
    bool same = entries_.size() == other.entries_.size();
    for (std::size_t i = 0; same && i < entries_.size(); ++i)
        same = entries_[i].first == other.entries_[i].first &&
               sameShape(entries_[i].second.get(), other.entries_[i].second.get());
    if (!same) {
        *this = other;
        return;
    }
    // A selection's Set takes only the index; its options are already equal.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].second) entries_[i].second->Set(*other.entries_[i].second);
}

bool ParamSet::Remove(std::string_view name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == name) {
            // Later entries move down one place, making hints to them stale. The loop must end
            // here because erase invalidates the iterator.
            entries_.erase(it);
            layout_.renew();
            return true;
        }
    return false;
}

}  // namespace Game::ConfigTypes
