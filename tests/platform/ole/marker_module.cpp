// A library whose constructor leaves a file named "marker" in the working directory: whoever
// loads it is seen to have loaded it.
#include <cstdio>

namespace {

__attribute__((constructor)) void LeaveMarker() {
    if (std::FILE* f = std::fopen("marker", "w")) std::fclose(f);
}

}  // namespace
