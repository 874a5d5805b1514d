#pragma once

// The least, middle and greatest of a benchmark's figures, the one way every
// benchmark reports them.

#include <algorithm>
#include <vector>

namespace bench {

struct Spread {
    double min = 0, median = 0, max = 0;
};

// All zero for no figures.
inline Spread spread(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

} // namespace bench
