// The whole kernel surface.
#pragma once

#include "host/platform/kernel/clock.h"
#include "host/platform/kernel/handles.h"
#include "host/platform/kernel/memory.h"
#include "host/platform/kernel/modules.h"
#include "host/platform/kernel/system.h"
#include "host/platform/kernel/threads.h"
