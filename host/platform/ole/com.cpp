#include "host/platform/ole/com.h"

// The system's well-known interface ids.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// Ours: the interface through which a host reaches the runtime object behind an instance.
const IID IID_IRuntimeObject = {
    0x5E1A0C0D, 0x7A11, 0x4C0D, {0x9E, 0x21, 0x56, 0x45, 0x4C, 0x4C, 0x41, 0x01}};
