#pragma once
#include <functional>
#include <vector>

namespace eng {

// A list of calls made when something happens in the UI (a button's click). Listeners are
// copied with their component when a template is spawned, as scene assembly adds them there.
class UiEvent {
public:
    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t ListenerCount() const { return m_listeners.size(); }

    // Calls every listener in the order added. A listener may add or remove listeners of this
    // same event (a handler that rewires its own button); the calls of this round are fixed
    // when it starts.
    void Invoke() const {
        const std::vector<std::function<void()>> round = m_listeners;
        for (const auto& listener : round) listener();
    }

private:
    std::vector<std::function<void()>> m_listeners;
};

}  // namespace eng
