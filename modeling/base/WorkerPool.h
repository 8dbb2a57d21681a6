#pragma once
// Threads kept between batches of work, so that a job split over workers
// pays for their start-up once rather than on every run. One batch runs at a
// time: a batch started while another runs waits for it to end.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
 public:
  WorkerPool() = default;
  // Ends the batch under way, then every thread.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The pool the program's own computations share; its threads end when the
  // program does.
  static WorkerPool& Shared();

  // Runs job(w) for every w in 0 .. count-1 on the pool's threads, making
  // threads as needed, and answers at once; Wait ends the batch. A job must
  // not throw, nor start a batch of its own pool (it would wait for itself).
  void Start(int count, std::function<void(int)> job);
  // Blocks until every job of the batch started last has returned.
  void Wait();
  // Runs job(0) on the calling thread and the others on the pool's, and
  // waits for them all.
  void Run(int count, const std::function<void(int)>& job);

  // The threads made so far.
  std::size_t ThreadCount() const;

 private:
  void Serve();

  mutable std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::vector<std::thread> threads_;
  std::function<void(int)> job_;
  // The batch's jobs, the next one to take and those being run.
  int count_ = 0, next_ = 0, running_ = 0;
  bool busy_ = false, quit_ = false;
};
