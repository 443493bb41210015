#pragma once
#include <cstddef>

/// A grid coordinate of the answer picture; two are the same point when their hashes match.
struct KV {
    int Key = 0;    ///< x, pixels
    int Value = 0;  ///< y, pixels
    int hash = 0;   ///< Key + Value × 10000

    KV() = default;
    KV(int key, int value) : Key(key), Value(value), hash(key + value * 10000) {}
    bool operator==(const KV& other) const { return hash == other.hash; }
};

/// Equality and hashing of KV by its hash, for unordered containers.
struct KVComparer {
    bool operator()(const KV& a, const KV& b) const { return a.hash == b.hash; }
    std::size_t operator()(const KV& kv) const { return static_cast<std::size_t>(kv.hash); }
};
