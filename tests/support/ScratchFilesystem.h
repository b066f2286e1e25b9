#pragma once
#include <cstddef>
#include <string>

/// A small tmpfs on a folder of its own, for the faults of a full or read-only disk. It lives in
/// a mount namespace of the test process, so no mount outlives the process. Mounting needs the
/// right to (root); Mounted() is false otherwise, and Why() says why.
class ScratchFilesystem {
public:
    ScratchFilesystem(std::string folder, std::size_t bytes);
    ~ScratchFilesystem() { Unmount(); }
    ScratchFilesystem(const ScratchFilesystem&) = delete;
    ScratchFilesystem& operator=(const ScratchFilesystem&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Why() const { return m_why; }
    const std::string& Folder() const { return m_folder; }
    /// Takes every byte still free with a file of its own; Unfill gives them back.
    bool Fill();
    void Unfill();
    bool SetReadOnly(bool readOnly);
    void Unmount();

private:
    std::string m_folder;
    std::string m_why;
    bool m_mounted = false;
};
