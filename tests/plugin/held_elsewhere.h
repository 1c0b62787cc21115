// A lock held on a thread of its own, as a paint on the editor's thread holds its window's paint
// lock: the constructor returns once it is held; release lets it go. The thread gives up by itself
// after 10 s, which only a caller waiting for the lock would make it do. take() is called on that
// thread and answers the lock it holds.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class held_elsewhere {
public:
    explicit held_elsewhere(std::timed_mutex& lock) : held_elsewhere([&lock] { return std::unique_lock(lock); }) {}
    template <class Take>
    explicit held_elsewhere(Take take)
        : holder_([this, take] {
              const auto holding = take();
              std::unique_lock<std::mutex> lk(m_);
              held_ = true;
              cv_.notify_all();
              gaveUp_ = !cv_.wait_for(lk, std::chrono::seconds(10), [this] { return released_; });
          }) {
        std::unique_lock<std::mutex> lk(m_);
        cv_.wait(lk, [this] { return held_; });
    }
    ~held_elsewhere() { release(); }
    held_elsewhere(const held_elsewhere&) = delete;
    held_elsewhere& operator=(const held_elsewhere&) = delete;

    void release() {
        if (!holder_.joinable()) return;
        {
            std::lock_guard<std::mutex> lk(m_);
            released_ = true;
        }
        cv_.notify_all();
        holder_.join();
    }
    // After release: whether the holder let go by itself.
    bool gaveUp() const { return gaveUp_; }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool held_ = false, released_ = false, gaveUp_ = false;
    std::thread holder_;
};
