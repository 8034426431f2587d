/*
 * Runs rasterising jobs from a queue, on worker threads or in time slices on the calling thread.
 * Enqueue starts the workers on first use; WorkerLoop and RunSlice both pop a job, rasterise it
 * without holding the mutex and pass the result to Finish. TakeDone then hands over the results
 * and frees their keys. A key stays in `outstanding` from Enqueue until TakeDone, which is what
 * prevents duplicate work.
 */
#include "platform/sdl/PicturePrewarmer.h"

#include "platform/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <system_error>

namespace lumo {
namespace {

// Leave a core for the main thread; beyond a few workers the disk becomes the limit.
constexpr unsigned kMaxWorkers = 4;

} // namespace

PicturePrewarmer::PicturePrewarmer(PictureRasterizer& source, bool threads) : rasterizer(source), useThreads(threads) {}

// Queued jobs are dropped, but a job in work is finished first. The joins happen outside the lock
// because a worker still needs the mutex in Finish.
PicturePrewarmer::~PicturePrewarmer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        queue.clear();
    }
    wake.notify_all();
    for (std::thread& t : workers) t.join();
}

void PicturePrewarmer::Enqueue(std::vector<Job> jobs) {
    {
        std::lock_guard lock(mutex);
        for (Job& job : jobs) {
            // The source is tested before the insert, so a job without one leaves no key behind
            // that nothing would ever remove.
            if (!job.source || !outstanding.insert(job.key).second) continue;
            queue.push_back(std::move(job));
        }
    }
    if (useThreads && !workersTried) StartWorkers();
    wake.notify_all();
}

void PicturePrewarmer::StartWorkers() {
    // Set before trying, so a refusal is not repeated on later calls.
    workersTried = true;
    const unsigned cores = std::thread::hardware_concurrency();
    // 8 cores give min(7, 4) = 4 workers, 2 give 1, and 0, meaning unknown, also gives 1.
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, kMaxWorkers);
    // A platform without threads refuses here; the work then runs a slice per frame instead.
    try {
        for (unsigned i = 0; i < count; ++i) workers.emplace_back([this] { WorkerLoop(); });
    } catch (const std::system_error& e) {
        Log::Warning(std::string("Pictures: no worker threads (") + e.what() + "), rasterising on the main thread");
    }
}

void PicturePrewarmer::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Checked before the queue is touched, since on shutdown the queue is empty and
            // front() would be invalid.
            if (stopping) return;
            job = std::move(queue.front());
            queue.pop_front();
        }
        SurfacePtr surface = rasterizer.Rasterize(*job.source, {job.key.width, job.key.height});
        Finish(std::move(job), std::move(surface));
    }
}

std::optional<PicturePrewarmer::Job> PicturePrewarmer::NextJob() {
    std::lock_guard lock(mutex);
    if (queue.empty()) return std::nullopt;
    Job job = std::move(queue.front());
    queue.pop_front();
    return job;
}

void PicturePrewarmer::Finish(Job job, SurfacePtr surface) {
    std::lock_guard lock(mutex);
    // A null surface is recorded as well, so a failed picture still reaches TakeDone and releases
    // its key.
    done.push_back({std::move(job.key), std::move(surface)});
}

std::vector<PicturePrewarmer::Done> PicturePrewarmer::TakeDone() {
    std::lock_guard lock(mutex);
    // From here on the same key may be queued again.
    for (const Done& d : done) outstanding.erase(d.key);
    std::vector<Done> taken;
    taken.swap(done);
    return taken;
}

void PicturePrewarmer::RunSlice(double budgetSeconds) {
    if (Threaded()) return;
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (std::optional<Job> job = NextJob()) {
        SurfacePtr surface = rasterizer.Rasterize(*job->source, {job->key.width, job->key.height});
        Finish(std::move(*job), std::move(surface));
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        // Time is checked only after a job, so even a budget of zero makes progress, and one long
        // job can overrun the budget.
        if (elapsed >= budgetSeconds) break;
    }
}

int PicturePrewarmer::Outstanding() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(outstanding.size());
}

} // namespace lumo
