#include "foundation/common/StringsUtility.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Game {
namespace {

// value with at most `decimals` decimals, trailing zeros dropped ("0.#" /
// "0.##" patterns). The value is first taken to 15 significant digits, then
// rounded half away from zero at the last shown decimal.
std::string formatDecimals(double value, int decimals) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.14e", value < 0 ? -value : value);
    // digits: d.dddddddddddddde[+-]XX
    std::string mantissa;
    mantissa += digits[0];
    mantissa.append(digits + 2, 14);
    const int exponent = std::atoi(digits + 17);
    // Position of the decimal point within the mantissa digits.
    int point = exponent + 1;
    std::string whole, fraction;
    if (point <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-point), '0') + mantissa;
    } else if (point >= static_cast<int>(mantissa.size())) {
        whole = mantissa + std::string(static_cast<std::size_t>(point) - mantissa.size(), '0');
    } else {
        whole = mantissa.substr(0, static_cast<std::size_t>(point));
        fraction = mantissa.substr(static_cast<std::size_t>(point));
    }
    const bool roundUp =
        static_cast<int>(fraction.size()) > decimals && fraction[static_cast<std::size_t>(decimals)] >= '5';
    if (static_cast<int>(fraction.size()) > decimals) fraction.resize(static_cast<std::size_t>(decimals));
    std::string number = whole + fraction;
    if (roundUp) {
        int i = static_cast<int>(number.size()) - 1;
        while (i >= 0 && number[static_cast<std::size_t>(i)] == '9') number[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) number.insert(number.begin(), '1');
        else ++number[static_cast<std::size_t>(i)];
    }
    const std::size_t wholeLength = number.size() - fraction.size();
    std::string out = number.substr(0, wholeLength);
    std::string shown = number.substr(wholeLength);
    while (!shown.empty() && shown.back() == '0') shown.pop_back();
    // Leading zeros of the whole part ("0" stays).
    std::size_t firstDigit = out.find_first_not_of('0');
    out = firstDigit == std::string::npos ? "0" : out.substr(firstDigit);
    if (!shown.empty()) out += "." + shown;
    if (value < 0 && out != "0") out.insert(out.begin(), '-');
    return out;
}

}  // namespace

std::string StringsUtility::FormatNumber(int num) {
    const double n = static_cast<double>(num);
    if (num >= 100000000) return formatDecimals(n / 1000000.0, 1) + "M";
    if (num >= 1000000) return formatDecimals(n / 1000000.0, 2) + "M";
    if (num >= 100000) return formatDecimals(n / 1000.0, 1) + "k";
    if (num >= 10000) return formatDecimals(n / 1000.0, 2) + "k";
    return std::to_string(num);
}

}  // namespace Game
