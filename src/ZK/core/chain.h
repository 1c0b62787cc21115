// ZK_Chain: the framework's one list type, a doubly linked chain with two sentinels and a count.
// Insert and remove are idempotent; a chain owns neither its items nor their owners.
#pragma once
#include <cstdint>

class ZK_Chain;

class ZK_Chain_Item {
public:
    ZK_Chain_Item* previous = nullptr;
    ZK_Chain_Item* next = nullptr;
    void* owner;
    ZK_Chain* chain = nullptr;  // none while the item is free

    explicit ZK_Chain_Item(void* owner = nullptr);
    ZK_Chain_Item(const ZK_Chain_Item&) = delete;
    ZK_Chain_Item& operator=(const ZK_Chain_Item&) = delete;

    template <class T> T* as() const { return static_cast<T*>(owner); }
};

class ZK_Chain {
public:
    ZK_Chain_Item head;
    ZK_Chain_Item tail;
    int32_t count = 0;

    ZK_Chain();
    ZK_Chain(const ZK_Chain&) = delete;
    ZK_Chain& operator=(const ZK_Chain&) = delete;

    // Links item in front of before (the tail when before is null); nothing when item is in a chain.
    void insert(ZK_Chain_Item* item, ZK_Chain_Item* before = nullptr);
    // Unlinks item when it belongs to this chain; nothing otherwise.
    void remove(ZK_Chain_Item* item);

    ZK_Chain_Item* first() const { return head.next; }
    const ZK_Chain_Item* end() const { return &tail; }

    // Walks the owners in order: for (T* t : chain.owners<T>()).
    template <class T>
    struct Owners {
        const ZK_Chain& c;
        struct It {
            const ZK_Chain_Item* item;
            T* operator*() const { return static_cast<T*>(item->owner); }
            It& operator++() {
                item = item->next;
                return *this;
            }
            bool operator!=(const It& o) const { return item != o.item; }
        };
        It begin() const { return {c.head.next}; }
        It end() const { return {&c.tail}; }
    };
    template <class T> Owners<T> owners() const { return {*this}; }
};
