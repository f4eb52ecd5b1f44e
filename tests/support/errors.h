// The error number a call raises.
//
//     EXPECT_EQ(test_support::ErrorNumberOf([&] { button->SetIconSize(-1); }), 380);
#pragma once

#include <cstdint>
#include <functional>

#include "host/base/error.h"

namespace test_support {

// The number of the base::Error that `call` raises; 0 when it returns normally.
inline int32_t ErrorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const base::Error& e) {
        return e.number;
    }
    return 0;
}

}  // namespace test_support
