#include "pickers/QzCommonDialog/memory.h"

#include <algorithm>
#include <utility>

#include "host/base/error.h"

namespace qzcommondialog {

Block::Block(uint32_t bytes) : m_size(bytes) {
    m_address = kernel::AllocateBlock(std::max<uint32_t>(bytes, 1));
    if (m_address == 0) base::Raise(base::kErrOutOfMemory);
}

Block Block::Holding(const std::string& bytes) {
    Block block(static_cast<uint32_t>(bytes.size()));
    kernel::WriteMemory(block.m_address, bytes.data(), block.m_size);
    return block;
}

Block Block::Global(uint32_t bytes) {
    Block block;
    block.m_handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (block.m_handle == 0) base::Raise(base::kErrOutOfMemory);
    block.m_address = GlobalLock(block.m_handle);
    block.m_size = bytes;
    return block;
}

Block::Block(Block&& other) noexcept
    : m_address(std::exchange(other.m_address, 0)),
      m_handle(std::exchange(other.m_handle, 0)),
      m_size(other.m_size) {}

Block::~Block() {
    if (m_handle != 0) {
        GlobalUnlock(m_handle);
        GlobalFree(m_handle);
    } else if (m_address != 0) {
        kernel::FreeBlock(m_address);
    }
}

std::string Block::Bytes() const {
    std::string bytes(m_size, '\0');
    kernel::ReadMemory(m_address, bytes.data(), m_size);
    return bytes;
}

std::string UpToNul(const std::string& buffer) {
    return buffer.substr(0, buffer.find('\0'));
}

std::string TakeGlobal(HGLOBAL block, uint32_t limit) {
    if (block == 0) return "";
    std::string bytes;
    ADDR32 at = GlobalLock(block);
    if (at != 0) {
        bytes.resize(std::min<uint32_t>(GlobalSize(block), limit));
        kernel::ReadMemory(at, bytes.data(), static_cast<uint32_t>(bytes.size()));
        GlobalUnlock(block);
    }
    GlobalFree(block);
    return bytes;
}

}  // namespace qzcommondialog
