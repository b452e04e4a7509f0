#pragma once
#include <string>
#include <utility>

namespace engine {

// The argument of a message sent by name. A receiver taking one parameter gets the kind it
// declares: a number fills both the float and the int (truncated), text fills the string.
struct MessageArg {
    float floatValue = 0;
    int intValue = 0;
    std::string stringValue;

    MessageArg() = default;
    MessageArg(float v);
    MessageArg(double v) : MessageArg(float(v)) {}
    MessageArg(int v) : floatValue(float(v)), intValue(v) {}
    MessageArg(std::string v) : stringValue(std::move(v)) {}
    MessageArg(const char* v) : stringValue(v ? v : "") {}
};

}  // namespace engine
