/*
 * Splices items between two sentinels, so an empty chain or an end needs no special branch. The
 * item's chain pointer records membership and turns repeated calls into no-ops.
 */
#include "ZK/core/chain.h"

ZK_Chain_Item::ZK_Chain_Item(void* o) : owner(o) {}

ZK_Chain::ZK_Chain() {
    head.next = &tail;
    tail.previous = &head;
}

void ZK_Chain::insert(ZK_Chain_Item* item, ZK_Chain_Item* before) {
    if (item->chain) return;
    // A given before must already be linked in this chain.
    if (!before) before = &tail;
    item->chain = this;
    item->previous = before->previous;
    item->next = before;
    before->previous->next = item;
    before->previous = item;
    ++count;
}

void ZK_Chain::remove(ZK_Chain_Item* item) {
    if (item->chain != this) return;
    item->previous->next = item->next;
    item->next->previous = item->previous;
    item->chain = nullptr;
    --count;
}
