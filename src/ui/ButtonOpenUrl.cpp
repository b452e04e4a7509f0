/*
 * Checks the start of UrlText before passing it to the platform's opener.
 */
#include "ui/ButtonOpenUrl.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/resource/TypeRegistry.h"

REGISTER_COMPONENT(ButtonOpenUrl, FIELD(UrlText));

bool ButtonOpenUrl::IsWebAddress(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

bool ButtonOpenUrl::Click() {
    if (!IsWebAddress(UrlText)) {
        engine::Log::Warning("ButtonOpenUrl: not a web address: '" + UrlText + "'");
        return false;
    }
    return engine::Application::OpenURL(UrlText);
}
