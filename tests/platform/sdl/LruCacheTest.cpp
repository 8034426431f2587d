// The cost-bounded LRU cache the picture, text and font caches are built on.
#include "platform/sdl/LruCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lumo {
namespace {

// Pins down the eviction rules with small costs that can be added up by hand. Each insert adds its
// cost, and while the total is over the capacity the least recently used entries go, though the
// newest one stays whatever it costs. Find counts as a use and Contains does not, so the tests
// look with Contains when they must not disturb the order.
TEST(LruCache, EvictsLeastRecentlyUsedUntilTheCostFits) {
    LruCache<std::string, int> cache(100);
    cache.Insert("a", 1, 40);
    cache.Insert("b", 2, 40);
    ASSERT_NE(cache.Find("a"), nullptr); // a is now newer than b
    cache.Insert("c", 3, 40);             // 120 > 100: b goes
    EXPECT_TRUE(cache.Contains("a"));
    EXPECT_FALSE(cache.Contains("b"));
    EXPECT_TRUE(cache.Contains("c"));
    EXPECT_EQ(cache.TotalCost(), 80u);
}

TEST(LruCache, ContainsDoesNotRefresh) {
    LruCache<std::string, int> cache(2);
    cache.Insert("a", 1, 1);
    cache.Insert("b", 2, 1);
    EXPECT_TRUE(cache.Contains("a"));
    // The total would be 3 against a capacity of 2. Had Contains refreshed a, b would have gone
    // instead.
    cache.Insert("c", 3, 1);
    EXPECT_FALSE(cache.Contains("a"));
    EXPECT_TRUE(cache.Contains("b"));
}

TEST(LruCache, ReplacingAKeyReplacesItsCost) {
    LruCache<int, int> cache(100);
    cache.Insert(1, 10, 60);
    // Counting both costs would give 90, which still fits in 100, so only the total shows that the
    // old 60 was taken off.
    cache.Insert(1, 11, 30);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.TotalCost(), 30u);
    const int* found = cache.Find(1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, 11);
}

TEST(LruCache, AnEntryOverTheBoundAloneIsStillKept) {
    LruCache<int, int> cache(10);
    cache.Insert(1, 1, 5);
    cache.Insert(2, 2, 50);
    EXPECT_FALSE(cache.Contains(1));
    ASSERT_TRUE(cache.Contains(2));
    EXPECT_EQ(cache.TotalCost(), 50u);
}

TEST(LruCache, ShrinkingTheCapacityEvictsAndEraseFrees) {
    LruCache<int, int> cache(100);
    for (int i = 0; i < 5; ++i) cache.Insert(i, i, 20);
    // Five entries of 20 fill the capacity of 100 exactly; at 40 only the two newest, 3 and 4,
    // fit.
    cache.SetCapacity(40);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_TRUE(cache.Contains(3));
    EXPECT_TRUE(cache.Contains(4));
    cache.Erase(4);
    cache.Erase(99); // absent: nothing happens
    EXPECT_EQ(cache.TotalCost(), 20u);
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.TotalCost(), 0u);
}

TEST(LruCache, EvictedOwnersAreFreed) {
    // Values that own something (as textures do) are destroyed when they leave.
    std::vector<int> freed;
    // A deleter that records its id and frees nothing, so all the handles can share one static
    // int. The pointer must not be null, as unique_ptr skips its deleter then.
    struct Owner {
        std::vector<int>* freed;
        int id;
        void operator()(int*) const { freed->push_back(id); }
    };
    using Handle = std::unique_ptr<int, Owner>;
    static int dummy = 0;
    {
        LruCache<int, Handle> cache(2);
        cache.Insert(1, Handle(&dummy, Owner{&freed, 1}), 1);
        cache.Insert(2, Handle(&dummy, Owner{&freed, 2}), 1);
        cache.Insert(3, Handle(&dummy, Owner{&freed, 3}), 1);
        EXPECT_EQ(freed, (std::vector<int>{1}));
    }
    // Entry 1 went on the third insert, and 2 and 3 go with the cache. A total of exactly 3 also
    // shows that no handle was released twice while being moved in.
    EXPECT_EQ(freed.size(), 3u);
}

} // namespace
} // namespace lumo
