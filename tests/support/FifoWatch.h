#pragma once
// FIFOs made at file names for a test, with a watch that frees a reader stuck on one: if the test
// has not said Done() within `patience`, the watch opens each FIFO for writing (so an open that
// waits for a writer returns and reads an empty file), and Fired() tells the test it had to.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class FifoWatch {
public:
    explicit FifoWatch(std::vector<std::string> paths, std::chrono::seconds patience = std::chrono::seconds(20))
        : paths_(std::move(paths)) {
        for (const std::string& p : paths_) ::mkfifo(p.c_str(), 0644);
        watcher_ = std::thread([this, patience] {
            std::unique_lock lock(mutex_);
            if (done_.wait_for(lock, patience, [this] { return finished_; })) return;
            fired_ = true;
            // Keep freeing readers until the test is done: a stuck start may open them again.
            while (!done_.wait_for(lock, std::chrono::milliseconds(50), [this] { return finished_; }))
                for (const std::string& p : paths_)
                    if (int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) ::close(fd);
        });
    }
    ~FifoWatch() { Done(); }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    void Done() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (watcher_.joinable()) watcher_.join();
    }
    bool Fired() const {
        std::lock_guard lock(mutex_);
        return fired_;
    }

private:
    std::vector<std::string> paths_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool fired_ = false;
    std::thread watcher_;
};

}  // namespace testing_support
