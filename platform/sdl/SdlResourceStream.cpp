/*
 * Serves a resource to SDL from memory: OpenResource reads the whole file and hangs it on a new
 * stream, whose callbacks find it again through Of. Closing the stream frees both.
 */
#include "platform/sdl/SdlResourceStream.h"

#include <algorithm>
#include <cstring>

#include "platform/services/Resources.h"

namespace Engine {
namespace {

struct Held {
    std::string bytes;
    // Stays between 0 and the size of bytes; Read's subtraction relies on it.
    std::size_t at = 0;
};

Held& Of(SDL_RWops* rw) { return *static_cast<Held*>(rw->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* rw) { return Sint64(Of(rw).bytes.size()); }

Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    Held& held = Of(rw);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(held.at) : Sint64(held.bytes.size());
    const Sint64 to = base + offset;
    // The end itself is a valid position. SDL_SetError returns -1, which is the result of a failed
    // seek.
    if (to < 0 || to > Sint64(held.bytes.size())) return SDL_SetError("seek outside the resource");
    held.at = std::size_t(to);
    return to;
}

size_t Read(SDL_RWops* rw, void* out, size_t size, size_t count) {
    Held& held = Of(rw);
    if (size == 0) return 0;
    // Whole items only: with 10 bytes left and items of 4, two are read and 2 bytes remain.
    const size_t whole = std::min(count, (held.bytes.size() - held.at) / size);
    std::memcpy(out, held.bytes.data() + held.at, whole * size);
    held.at += whole * size;
    return whole;
}

size_t Write(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("resources are read-only");
    return 0;
}

int Close(SDL_RWops* rw) {
    delete &Of(rw);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

SDL_RWops* OpenResource(const std::string& file) {
    auto bytes = Resources::ReadFile(file);
    if (!bytes) {
        SDL_SetError("no such resource: %s", file.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = Size;
    rw->seek = Seek;
    rw->read = Read;
    rw->write = Write;
    rw->close = Close;
    // Owned by the stream from here on; Close deletes it.
    rw->hidden.unknown.data1 = new Held{std::move(*bytes)};
    return rw;
}

}  // namespace Engine
