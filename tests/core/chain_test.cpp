#include <gtest/gtest.h>

#include <vector>

#include "ZK/core/chain.h"

namespace {

std::vector<int> walk(const ZK_Chain& c) {
    std::vector<int> r;
    for (int* v : c.owners<int>()) r.push_back(*v);
    return r;
}

TEST(Chain, InsertRemoveAreIdempotent) {
    int v[4] = {0, 1, 2, 3};
    ZK_Chain_Item a(&v[0]), b(&v[1]), c(&v[2]), d(&v[3]);
    ZK_Chain chain, other;
    EXPECT_EQ(chain.count, 0);
    EXPECT_TRUE(walk(chain).empty());

    chain.insert(&a);
    chain.insert(&c);
    chain.insert(&b, &c);  // directly in front of c
    EXPECT_EQ(walk(chain), (std::vector<int>{0, 1, 2}));
    chain.insert(&b);      // already in this chain
    other.insert(&a);      // already in another chain
    EXPECT_EQ(chain.count, 3);
    EXPECT_EQ(other.count, 0);

    other.remove(&b);      // not a member there
    EXPECT_EQ(chain.count, 3);
    chain.remove(&b);
    chain.remove(&b);
    EXPECT_EQ(walk(chain), (std::vector<int>{0, 2}));
    EXPECT_EQ(b.chain, nullptr);
    chain.insert(&d, &chain.tail);  // before the tail appends
    EXPECT_EQ(walk(chain), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(chain.count, 3);
}

}  // namespace
