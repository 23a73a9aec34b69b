// A span of years cut into pieces that threads compute in turn, written in time order as they
// are done: what the catalogue and the table of a place share.
#pragma once
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "instant.h"

namespace report {

// Pieces of at most `days` days from `start` to `end` (UT seconds): their bounds, first to last.
inline std::vector<astro::Second> PieceBounds(astro::Second start, astro::Second end,
                                              astro::Second days) {
  std::vector<astro::Second> bounds;
  for (astro::Second s = start; s < end; s += days * 86400) bounds.push_back(s);
  bounds.push_back(end);
  return bounds;
}

// `compute(i)` gives the rows of piece i; `threads` (at least one) compute the pieces in turn,
// and the rows are handed to `write` in order on the calling thread. A failed write stops the
// work and gives false.
template <class Row>
bool WriteSpansInOrder(std::size_t pieces, unsigned threads,
                       const std::function<std::vector<Row>(std::size_t)>& compute,
                       const std::function<bool(const Row&)>& write) {
  std::vector<std::optional<std::vector<Row>>> done(pieces);
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  auto work = [&] {
    for (std::size_t i; !stop && (i = next++) < pieces;) {
      std::vector<Row> rows = compute(i);
      const std::lock_guard<std::mutex> lock(mutex);
      done[i] = std::move(rows);
      finished.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < std::max(1u, threads); ++t) workers.emplace_back(work);
  bool written = true;
  for (std::size_t i = 0; i < pieces && written; ++i) {
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [&] { return done[i].has_value(); });
    const std::vector<Row> rows = std::move(*done[i]);
    done[i].reset();
    lock.unlock();
    for (const Row& row : rows)
      if (!(written = write(row))) break;
  }
  stop = true;
  for (std::thread& t : workers) t.join();
  return written;
}
}  // namespace report
