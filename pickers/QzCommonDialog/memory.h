// Blocks of the 32-bit space that live for one dialog call: the records and the buffers they
// point to. Each is given back when it goes out of scope, on every path out of the call.
#pragma once

#include <cstdint>
#include <string>

#include "host/platform/kernel/memory.h"

namespace qzcommondialog {

class Block {
  public:
    explicit Block(uint32_t bytes);
    // A block holding `bytes` and nothing else.
    static Block Holding(const std::string& bytes);
    // Moveable, zero-filled global memory (GMEM_MOVEABLE | GMEM_ZEROINIT), locked while it lives.
    static Block Global(uint32_t bytes);
    Block(Block&& other) noexcept;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block();

    ADDR32 Address() const { return m_address; }
    HGLOBAL Handle() const { return m_handle; }
    uint32_t Size() const { return m_size; }
    std::string Bytes() const;

  private:
    Block() = default;
    ADDR32 m_address = 0;
    HGLOBAL m_handle = 0;
    uint32_t m_size = 0;
};

// A buffer's text up to its first NUL; the whole buffer when it holds none.
std::string UpToNul(const std::string& buffer);

// Locks a global block the platform handed back and copies at most `limit` bytes out of it
// (never past its end); the block is unlocked and freed.
std::string TakeGlobal(HGLOBAL block, uint32_t limit);

}  // namespace qzcommondialog
