/*
 * Sends each line to the engine log first, then to one optional listener, kept in a function-local
 * static so that it exists before its first use.
 */
#include "data/SettingLog.h"

#include <utility>

#include "engine/core/Log.h"

namespace {

SettingLog::Listener& listener() {
    static SettingLog::Listener l;
    return l;
}

}  // namespace

void SettingLog::Log(std::string_view LogString) {
    engine::Log::Info(LogString);
    if (listener()) listener()(false, LogString);
}

void SettingLog::LogError(std::string_view LogString) {
    engine::Log::Error(LogString);
    if (listener()) listener()(true, LogString);
}

void SettingLog::SetListener(Listener l) {
    listener() = std::move(l);
}
