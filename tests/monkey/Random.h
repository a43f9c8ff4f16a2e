#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

// The monkey's dice: every choice comes from one seeded generator, so a seed replays a run.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_engine(seed) {}

    // A number from lo to hi, both included.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_engine); }
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(m_engine); }
    template <typename T> const T& Pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(Int(0, static_cast<int>(items.size()) - 1))];
    }
    template <typename T> T Pick(std::initializer_list<T> items)
    {
        return *(items.begin() + Int(0, static_cast<int>(items.size()) - 1));
    }
    // An index into `weights`, each chosen in proportion to its weight.
    std::size_t Weighted(const std::vector<int>& weights)
    {
        return std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(m_engine);
    }
    std::uint64_t Next() { return m_engine(); }

private:
    std::mt19937_64 m_engine;
};
