// The type-ahead queue, as the BIOS keyboard buffer keeps it: a fixed ring
// of key codes that the backends fill and the keyboard reads.  A key typed
// into a full queue is lost, as with a full BIOS buffer, so a burst of a
// megabyte queues no megabyte of keys.  The BIOS holds 15 keys typed by
// hand; a terminal delivers a paste or a whole form typed ahead in one
// read, so this queue holds a few lines of typing.  A code is 16 bits,
// except a mouse event's, which carries its details above them.
#pragma once

struct KeyQueue {
    enum { KEYS = 128 };
    int codes[KEYS];
    int head = 0, count = 0;
};

inline bool KeyQueuePush(KeyQueue& q, int code) {
    if (q.count == KeyQueue::KEYS) return false;
    q.codes[(q.head + q.count++) % KeyQueue::KEYS] = code;
    return true;
}

inline bool KeyQueueHasKey(const KeyQueue& q) { return q.count > 0; }

inline int KeyQueuePop(KeyQueue& q) {
    if (q.count == 0) return 0;
    int code = q.codes[q.head];
    q.head = (q.head + 1) % KeyQueue::KEYS;
    q.count--;
    return code;
}

inline void KeyQueueClear(KeyQueue& q) { q.head = q.count = 0; }
