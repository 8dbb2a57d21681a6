#include "base/WorkerPool.h"

#include <utility>

WorkerPool::~WorkerPool() {
  Wait();
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool;
  return pool;
}

void WorkerPool::Start(int count, std::function<void(int)> job) {
  {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return !busy_; });
    if (count <= 0) return;
    job_ = std::move(job);
    count_ = count;
    next_ = 0;
    busy_ = true;
    while (threads_.size() < static_cast<std::size_t>(count)) threads_.emplace_back([this] { Serve(); });
  }
  wake_.notify_all();
}

void WorkerPool::Wait() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return !busy_ || (next_ >= count_ && running_ == 0); });
  if (!busy_) return;
  busy_ = false;
  job_ = nullptr;
  lock.unlock();
  // Another caller may be waiting to start its batch.
  finished_.notify_all();
}

void WorkerPool::Run(int count, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (count > 1) Start(count - 1, [&job](int w) { job(w + 1); });
  job(0);
  if (count > 1) Wait();
}

std::size_t WorkerPool::ThreadCount() const {
  std::lock_guard lock(mutex_);
  return threads_.size();
}

void WorkerPool::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || (busy_ && next_ < count_); });
    if (quit_) return;
    const int w = next_++;
    ++running_;
    lock.unlock();
    job_(w);
    lock.lock();
    --running_;
    if (next_ >= count_ && running_ == 0) finished_.notify_all();
  }
}
