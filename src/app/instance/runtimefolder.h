#pragma once
// The per-user folder of the single-instance lock and socket: "grallix" in the user's
// runtime folder ($XDG_RUNTIME_DIR, when it is an absolute path to a folder of this user
// that only this user can enter), else the per-user temporary folder. Made with mode 0700
// and checked like the temporary folder: raises std::runtime_error when it belongs to
// someone else or is open to others.

#include <filesystem>

std::filesystem::path InstanceRuntimeFolder();
