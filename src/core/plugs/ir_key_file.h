#pragma once
// The IR key files: one XML file per plug, "<folder>/<node>.xml", naming the plug's 32 learnable
// infrared keys and whether each is learned. UTF-8 without byte-order mark, CR LF line ends, no
// indentation; a new file holds <Key Index="i" Name="Key<i+1>" Status="0"/> for i = 0..31 in <Keys>.
// Every operation takes the plug folder as a path (the editor's lies under the user's documents).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dsptune {

struct IrKey {
    int index = 0;
    std::string name;  // UTF-8
    bool learned = false;

    bool operator==(const IrKey&) const = default;
};

// "<documents>/QUILL/Plug".
std::filesystem::path PlugFolder(const std::filesystem::path& documents);
std::filesystem::path IrKeyFilePath(const std::filesystem::path& folder, int node);

// Creates the folder with its missing parents; false when that fails.
bool EnsurePlugFolder(const std::filesystem::path& folder);

// Writes the default file of node (creating the folder); false when it cannot be written.
bool CreateIrKeyFile(const std::filesystem::path& folder, int node);
// Creates the default file when none exists; true when a file is there afterwards.
bool EnsureIrKeyFile(const std::filesystem::path& folder, int node);

// The keys in file order: the first element is the root whatever its name, its Key children count
// (a Key without an Index as index -1). Empty when the file cannot be read.
std::vector<IrKey> ReadIrKeys(const std::filesystem::path& folder, int node);
// The name of the first key whose Index is key; empty when the file or the key is missing.
std::string IrKeyName(const std::filesystem::path& folder, int node, int key);

// Change the first Key whose Index is key and save the file; false (nothing written) when the file
// cannot be loaded or holds no such key.
bool SetIrKeyName(const std::filesystem::path& folder, int node, int key, const std::string& name);
bool SetIrKeyStatus(const std::filesystem::path& folder, int node, int key, bool learned);

// Deletes node's file (none there is no failure).
void DeleteIrKeyFile(const std::filesystem::path& folder, int node);
// Deletes every file in the folder and its sub-folders; the folders stay.
void DeleteAllIrKeyFiles(const std::filesystem::path& folder);

}  // namespace dsptune
