#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/Global.h"
#include "data/GlobalSeam.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/resource/Prefs.h"

namespace {

// Up to 309 integer digits for the largest doubles.
std::string WholeNumberText(double whole) {
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

std::string TwoDigits(int value) {
    return (value <= 9 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string Global::NumToString(double num) {
    if (!(num >= 1000)) {
        const double whole = std::trunc(num);
        return whole == 0 ? "0" : WholeNumberText(whole);  // no "-0" for small negatives
    }
    if (!std::isfinite(num)) return "inf";

    if (num < 1e18) {
        static constexpr double Steps[] = {1e3, 1e6, 1e9, 1e12, 1e15};
        int step = 4;
        while (num < Steps[step]) --step;
        // Tenths of the step, truncated: 1999 is 1.9K, never rounded up.
        const int64_t tenths = int64_t(num / (Steps[step] / 10));
        return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + std::string(NumStr1[step]);
    }

    // 15 significant digits, "d.dddddddddddddde+XX"; the shown digits are taken from the text, so
    // the truncation is exact.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, num, std::chars_format::scientific, 14);
    const std::string text = ec == std::errc{} ? std::string(buf, end) : std::string("1.00000000000000e+18");
    const size_t ePos = text.find('e');
    const std::string digits = text.substr(0, 1) + text.substr(2, ePos - 2);
    const int exponent = std::stoi(text.substr(ePos + 1));

    // Past the last first letter (10^303 and up) the pair "ZT" stays and the number grows instead
    // of indexing beyond the table.
    const int group = std::min((exponent - 3) / 12, int(NumStr2.size()) - 1);
    const int c = exponent - 3 - 12 * group;
    const int letter = std::min(c / 3, 3);
    const int shift = c - 3 * letter;
    const int64_t tenths = std::stoll(digits.substr(0, size_t(shift) + 2));
    std::string shown = std::to_string(tenths / 10);
    if (tenths % 10 != 0) shown += "." + std::to_string(tenths % 10);
    return shown + std::string(NumStr2[size_t(group)]) + std::string(NumStr1[size_t(letter)]);
}

std::string Global::GetTimerString(int Sec) {
    const int hours = Sec / 3600;
    const int minutes = Sec / 60 - hours * 60;
    const int seconds = Sec % 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string Global::GetTimerStringShort(int Sec) {
    if (Sec >= 3600) {
        std::string text = GetString(91145);
        const std::string hours = std::to_string(Sec / 3600);
        for (size_t at = text.find("&1"); at != std::string::npos; at = text.find("&1", at + hours.size()))
            text.replace(at, 2, hours);
        return text;
    }
    return TwoDigits(Sec / 60) + ":" + TwoDigits(Sec % 60);
}

std::string Global::GetUserID() {
    std::string id = engine::Prefs::GetString("UserID");
    if (id.empty()) {
        id = FirstGetUserID();
        engine::Prefs::SetString("UserID", id);
    }
    return id;
}

std::string Global::FirstGetUserID() {
    std::string r;
    for (int i = 0; i < 8; ++i) {
        if (engine::Random::Range(0, 2) == 1) {
            r += char('0' + engine::Random::Range(0, 10));
        } else {
            r += char('A' + engine::Random::Range(0, 26));
        }
    }
    // The tick counter read as signed 32 bits; widened so that its most negative value has an
    // absolute value too.
    const int64_t tick = int32_t(GlobalSeam::TickCountMs());
    const int64_t k = (tick < 0 ? -tick : tick) % 1000;
    const int d = engine::Random::Range(1, 10);
    const int64_t t = (GlobalSeam::UtcNowSeconds() % 100000 + 100000) % 100000;  // a clock before 1970 too
    return "U" + std::to_string(d) + std::to_string(t) + std::to_string(k) + r;
}

void Global::QuitGame() {
    engine::Application::Quit();
}

int Global::DropChestAdOpenTimeMax() {
    return GlobalSeam::ShowState() == 1 ? 30 : 300;
}
