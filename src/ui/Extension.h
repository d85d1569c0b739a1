#pragma once
// Coin amounts as the player sees them: digit groups, then thousands ("K") and millions ("M").
#include <string>

class Extension {
public:
    Extension() = delete;
    /// 9999 -> "9,999"; 15500 -> "15K"; 1234567 -> "1,234K"; 12345678 -> "12M"; 1234567890 -> "1,234M".
    static std::string KiloFormat(int num);
};
