// Picture files to GDI objects: the format is told by the file's first bytes, never by its name.
#include "host/platform/gdi/image/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "host/platform/gdi/gdi.h"
#include "host/platform/gdi/image/bytes.h"
#include "host/platform/gdi/image/pixels.h"
#include "host/platform/gdi/surface.h"

namespace gdi::image {
namespace {

// Turns the bytes of a picture file into GDI handles. ReadPictureFile loads a regular file within
// a size limit, DecodePicture picks a format from the leading bytes, and Read hands the data to
// the matching reader, which returns plain Pixels. From those pixels come either an icon, or a
// bitmap with an optional transparency mask. Each step stops the chain on failure, and
// LoadPictureFile runs the whole path from name to handles.
bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t length) {
    // The length test comes first so that memcmp stays inside data shorter than the signature.
    return size >= length && std::memcmp(data, magic, length) == 0;
}

// Signature lengths are passed by hand because some signatures contain zero bytes, where strlen
// would stop early.
std::optional<Kind> Sniff(const uint8_t* data, size_t size) {
    if (StartsWith(data, size, "BM", 2)) return Kind::Bitmap;
    if (StartsWith(data, size, "\0\0\1\0", 4)) return Kind::Icon;
    if (StartsWith(data, size, "\0\0\2\0", 4)) return Kind::Cursor;
    if (StartsWith(data, size, "GIF87a", 6) || StartsWith(data, size, "GIF89a", 6))
        return Kind::Gif;
    if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return Kind::Jpeg;
    if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8)) return Kind::Png;
    return std::nullopt;
}

HBITMAP ColourBitmap(const Pixels& p) {
    // Copied row by row through Row(y), since the surface decides where each row lies; p.colour
    // must hold width * height entries.
    auto surface = std::make_shared<Surface>(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(surface->Row(y), p.colour.data() + static_cast<size_t>(y) * p.width,
                    static_cast<size_t>(p.width) * sizeof(uint32_t));
    return CreateBitmapFromSurface(surface);
}

// 1 bit per pixel, rows padded to 16 bits, most significant bit first; set = transparent.
HBITMAP MaskBitmap(const Pixels& p) {
    // Width 17 gives (17 + 15) / 16 * 2 = 4 bytes a row; CreateBitmap computes the same stride
    // when it reads the bits back.
    const size_t stride = (static_cast<size_t>(p.width) + 15) / 16 * 2;
    std::vector<uint8_t> bits(stride * static_cast<size_t>(p.height), 0);
    // Without a mask the bits stay zero, which means fully opaque; MakeIcon relies on this to get
    // a mask bitmap for every icon.
    if (p.HasMask())
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.mask[static_cast<size_t>(y) * p.width + x])
                    bits[y * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    return CreateBitmap(p.width, p.height, 1, 1, bits.data());
}

HICON MakeIcon(const Pixels& p) {
    ICONINFO info{};
    info.fIcon = p.cursor ? FALSE : TRUE;
    info.xHotspot = static_cast<DWORD>(p.hotspotX);
    info.yHotspot = static_cast<DWORD>(p.hotspotY);
    info.hbmMask = MaskBitmap(p);
    info.hbmColor = ColourBitmap(p);
    HICON icon = CreateIconIndirect(&info);
    // Both bitmaps were entered in the object table just for this call, so they are deleted
    // whether or not the icon was made; otherwise they would stay counted as live.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    return icon;
}

// Icons and cursors share a reader that is not told the kind; MakeIcon goes by the cursor flag in
// the Pixels it gets back.
std::optional<Pixels> Read(Kind kind, const uint8_t* data, size_t size, std::string* error) {
    switch (kind) {
        case Kind::Bitmap:
            return ReadBmp(data, size, error);
        case Kind::Icon:
        case Kind::Cursor:
            return ReadIconFile(data, size, error);
        default:
            return ReadCompressed(data, size, error);
    }
}

}  // namespace

std::optional<Decoded> DecodePicture(const uint8_t* data, size_t size, std::string* error) {
    if (!data || size == 0) return Fail(error, "empty picture data");
    const std::optional<Kind> kind = Sniff(data, size);
    if (!kind) return Fail(error, "unknown picture format");
    const std::optional<Pixels> pixels = Read(*kind, data, size, error);
    // The reader has already set the message, so nothing is added here.
    if (!pixels) return std::nullopt;

    Decoded out;
    out.kind = *kind;
    out.width = pixels->width;
    out.height = pixels->height;
    // An icon carries its own mask, so this branch leaves out.bitmap and out.mask at zero.
    if (*kind == Kind::Icon || *kind == Kind::Cursor) {
        out.icon = MakeIcon(*pixels);
        if (!out.icon) return Fail(error, "could not create the icon");
        return out;
    }
    out.bitmap = ColourBitmap(*pixels);
    if (!out.bitmap) return Fail(error, "could not create the bitmap");
    if (pixels->HasMask()) out.mask = MaskBitmap(*pixels);
    return out;
}

// For every result other than Read, bytes is left empty and the message starts with the path.
FileResult ReadPictureFile(const std::string& path, std::vector<uint8_t>& bytes,
                           std::string* error) {
    auto fail = [&](FileResult result, const char* what) {
        if (error) *error = path + ": " + what;
        return result;
    };
    bytes.clear();
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR
                   ? fail(FileResult::Missing, "no such file")
                   : fail(FileResult::Unreadable, std::strerror(errno));
    struct stat st {};
    // The type is asked of the open descriptor, not of the path, so the file tested is the very
    // one that gets read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(FileResult::NotRegular, "not a regular file");
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxPictureFileBytes) {
        ::close(fd);
        return fail(FileResult::TooLarge, "picture file too large");
    }
    // The size is read up to the limit and no further: some files (those under /proc) say 0
    // and hold more.
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t used = 0;
    for (;;) {
        // A full buffer does not prove the end of the file, so it grows and reads again until read
        // returns 0. A 10000-byte file fills its buffer, grows it to 20000, gets 0 and is cut back
        // to 10000.
        if (used == bytes.size()) {
            if (bytes.size() > kMaxPictureFileBytes) break;
            // The one byte past the limit tells a file of exactly the limit, which is accepted,
            // from a longer one, which fills that byte and is refused below.
            bytes.resize(std::min<uint64_t>(kMaxPictureFileBytes + 1,
                                            std::max<size_t>(4096, bytes.size() * 2)));
        }
        ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved before close, which may change errno.
            int code = errno;
            ::close(fd);
            bytes.clear();
            return fail(FileResult::Unreadable, std::strerror(code));
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(used);
    if (used > kMaxPictureFileBytes) {
        bytes.clear();
        return fail(FileResult::TooLarge, "picture file too large");
    }
    return FileResult::Read;
}

std::optional<Decoded> LoadPictureFile(const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    // An empty regular file counts as Read and is then refused by DecodePicture.
    if (ReadPictureFile(path, bytes, error) != FileResult::Read) return std::nullopt;
    return DecodePicture(bytes.data(), bytes.size(), error);
}

}  // namespace gdi::image
