#pragma once
#include <string>

namespace Game {

class StringsUtility {
public:
    // The short number form of the interface (money, prices, experience):
    //   >= 100,000,000        millions, at most one decimal   123,456,789 -> "123.5M"
    //   1,000,000 .. 99,999,999  millions, at most two        1,250,000 -> "1.25M"
    //   100,000 .. 999,999    thousands, at most one          150,000 -> "150k"
    //   10,000 .. 99,999      thousands, at most two          12,500 -> "12.5k"
    //   below 10,000          the whole number                -20,000 -> "-20000"
    // Decimals are rounded half away from zero on the quotient's 15
    // significant digits, so 999,999 reads "1000k".
    static std::string FormatNumber(int num);
};

}  // namespace Game
