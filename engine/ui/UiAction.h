#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks bound in code (a button's onClick). Listeners may add or remove listeners
// while it runs; the change counts from the next call.
class UiAction {
public:
    int AddListener(std::function<void()> listener);  // an id for RemoveListener
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke() const;
    size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
