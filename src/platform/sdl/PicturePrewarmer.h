#pragma once
#include "platform/sdl/PictureKey.h"
#include "platform/sdl/PictureRasterizer.h"
#include "platform/sdl/SdlHandles.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace lumo {

// Rasterises pictures ahead of their first draw, on worker threads while the program shows
// something else, filling the disk cache and handing the bitmaps to the main thread. Where no
// thread can be started it does the same work on the main thread a slice per frame. Owned by the
// renderer's picture cache; its public calls are for the main thread.
class PicturePrewarmer {
public:
    struct Job {
        PictureKey key;
        std::shared_ptr<const PictureSource> source;
    };
    struct Done {
        PictureKey key;
        SurfacePtr surface; // null when the picture could not be made
    };

    // `useThreads` false: always the single-threaded way (RunSlice does the work).
    PicturePrewarmer(PictureRasterizer& rasterizer, bool useThreads);
    ~PicturePrewarmer();
    PicturePrewarmer(const PicturePrewarmer&) = delete;
    PicturePrewarmer& operator=(const PicturePrewarmer&) = delete;

    // Queues the jobs; a key already queued or in work is not queued twice.
    void Enqueue(std::vector<Job> jobs);
    // The bitmaps finished since the last call.
    std::vector<Done> TakeDone();
    // Without workers: runs queued jobs on this thread until `budgetSeconds` have passed (at
    // least one job). With workers it does nothing.
    void RunSlice(double budgetSeconds);

    // Jobs queued or in work, not yet taken by TakeDone.
    int Outstanding() const;
    bool Threaded() const { return !workers.empty(); }

private:
    PictureRasterizer& rasterizer;
    bool useThreads;                                    // false: RunSlice does the work
    bool workersTried = false;                          // threads are started on the first job
    std::vector<std::thread> workers;
    mutable std::mutex mutex;                           // guards everything below
    std::condition_variable wake;
    bool stopping = false;                              // the destructor asks the workers to end
    std::deque<Job> queue;                              // jobs not started yet
    std::unordered_set<PictureKey, PictureKeyHash> outstanding; // queued, in work or done but untaken
    std::vector<Done> done;                             // finished, waiting for TakeDone

    void StartWorkers();
    void WorkerLoop();
    std::optional<Job> NextJob();
    void Finish(Job job, SurfacePtr surface);
};

} // namespace lumo
