#include "sparse_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(Placeholder, Builds) { SUCCEED(); }
