// The shared platform library is assembled from the area objects; this file only gives the
// library a translation unit of its own.
namespace platform {
const char* LibraryName() { return "vc_platform"; }
}  // namespace platform
