#include "engine/ui/UiAction.h"

#include <algorithm>

namespace engine {

int UiAction::AddListener(std::function<void()> listener) {
    if (!listener) return 0;
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void UiAction::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UiAction::Invoke() const {
    const auto listeners = listeners_;  // a listener may change the list (or destroy the button)
    for (const auto& [id, call] : listeners) call();
}

}  // namespace engine
