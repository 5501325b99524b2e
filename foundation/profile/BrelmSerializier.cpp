/*
 * Turns annotated JSON text into a value of whatever type its tags name, in two stages: the text
 * is parsed to a JSON tree, then the any-value codec builds the value from it. The raising form is
 * a thin layer over the one that reports failure in its result.
 */
#include "foundation/profile/BrelmSerializier.hpp"

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"

namespace Game::GlobalComponent {

BrelmReadResult BrelmSerializier::TryJSONDeserialize(std::string_view str) {
    BrelmReadResult result;
    AnnotatedJsonParse parsed = ParseAnnotatedJson(str);
    if (!parsed) {
        result.error = std::move(parsed.error);
        return result;
    }
    BrelmReadContext ctx;
    if (!BrelmCodec<AnyValue>::Read(*parsed.value, result.value, ctx, result.error)) {
        // Drops whatever the codec left behind, so a failed result holds null.
        result.value = AnyValue();
        return result;
    }
    result.ok = true;
    result.unknownType = std::move(ctx.unknownType);
    result.warnings = std::move(ctx.warnings);
    result.droppedWarnings = ctx.dropped;
    return result;
}

AnyValue BrelmSerializier::JSONDeserialize(std::string_view str) {
    BrelmReadResult r = TryJSONDeserialize(str);
    // Logs nothing for a failed read, which returns before its warnings are copied into the
    // result.
    LogWarnings(r.warnings, r.droppedWarnings);
    if (!r.ok) throw engine::Error(r.error);
    return std::move(r.value);
}

void BrelmSerializier::LogWarnings(const std::vector<std::string>& warnings, std::size_t dropped) {
    for (const std::string& w : warnings) engine::log::warning("BrelmSerializier: " + w);
    if (dropped > 0) engine::log::warning("BrelmSerializier: " + std::to_string(dropped) + " more warnings");
}

std::string BrelmSerializier::UntaggedKind(const AnnotatedJson& json) {
    switch (json.type()) {
        case AnnotatedJson::value_t::object: return "untagged object";
        case AnnotatedJson::value_t::array: return "untagged array";
        case AnnotatedJson::value_t::string: return "untagged text";
        case AnnotatedJson::value_t::boolean: return "untagged bool";
        // The typed read returns on a null root before asking for a kind.
        default: return "untagged number";
    }
}

}  // namespace Game::GlobalComponent
