/*
 * Keeps the names and learned states of a plug's infrared keys in small XML files, with the disk
 * as the only copy: each read or change parses the file anew and nothing is cached between calls.
 * Readers go through Load and walk the Key elements under the root. Changes go through ChangeKey,
 * which loads the document, edits one Key in place and passes the document to Save. Save builds
 * the text by hand, line by line, so files keep one fixed layout whatever layout was loaded.
 */
#include "core/plugs/ir_key_file.h"

#include <fstream>
#include <pugixml.hpp>
#include <system_error>

#include "core/link/zwave_frame.h"

namespace dsptune {
namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr char kLineEnd[] = "\r\n";

class StringWriter : public pugi::xml_writer {
  public:
    // Appends, because pugixml may deliver one printed node in several calls.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

// The first element of the document, whatever its name.
pugi::xml_node RootOf(const pugi::xml_document& doc) {
    return doc.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
}

// True only when the file parses and holds an element to serve as the root. The native path string
// is passed on, so a name outside the ANSI code page still opens on Windows.
bool Load(const std::filesystem::path& file, pugi::xml_document& doc) {
    return doc.load_file(file.c_str()) && RootOf(doc);
}

// The layout every file of the plug folder has: the declaration, the root's start tag, one element a
// line, the end tag, each line ended by CR LF, nothing indented.
bool Save(const std::filesystem::path& file, const pugi::xml_document& doc) {
    const pugi::xml_node root = RootOf(doc);
    // Only the root's name is carried over to the new text; attributes on the root are not
    // written.
    std::string text = std::string(kDeclaration) + kLineEnd + "<" + root.name() + ">" + kLineEnd;
    for (pugi::xml_node child : root.children()) {
        // Comments and loose text directly under the root are left out, which keeps one element on
        // each line.
        if (child.type() != pugi::node_element) continue;
        StringWriter line;
        // The empty indent and format_raw keep pugixml from adding line breaks or spaces of its
        // own; the CR LF comes from kLineEnd.
        child.print(line, "", pugi::format_raw);
        text += line.text + kLineEnd;
    }
    text += std::string("</") + root.name() + ">" + kLineEnd;
    // Written beside the file and renamed over it, so a failed write leaves the old file whole.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    // Binary mode, since text mode on Windows would turn the LF of each CR LF into another CR LF.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails late, on a full disk for instance, shows
    // in the stream's state before the rename is decided.
    out.close();
    std::error_code error;
    if (out) std::filesystem::rename(temporary, file, error);
    if (!out || error) std::filesystem::remove(temporary, error);
    return out && !error;
}

// A Key's Index; -1 for a key without one, so that a lookup by index finds what the list shows.
int IndexOf(pugi::xml_node key) {
    return key.attribute("Index").as_int(-1);
}

// The first Key whose Index is key; a null node when there is none.
pugi::xml_node FindKey(const pugi::xml_document& doc, int key) {
    for (pugi::xml_node k : RootOf(doc).children("Key"))
        if (IndexOf(k) == key) return k;
    return {};
}

// Loads node's file, lets change edit the matching Key and saves the whole document. The node
// passed to change is a handle into doc, so edits made through it are what Save writes.
template <typename Change>
bool ChangeKey(const std::filesystem::path& folder, int node, int key, Change change) {
    const std::filesystem::path file = IrKeyFilePath(folder, node);
    pugi::xml_document doc;
    if (!Load(file, doc)) return false;
    pugi::xml_node k = FindKey(doc, key);
    if (!k) return false;
    change(k);
    return Save(file, doc);
}

}  // namespace

std::filesystem::path PlugFolder(const std::filesystem::path& documents) {
    return documents / "QUILL" / "Plug";
}

std::filesystem::path IrKeyFilePath(const std::filesystem::path& folder, int node) {
    return folder / (std::to_string(node) + ".xml");
}

bool EnsurePlugFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The folder itself is tested because create_directories also returns false when the folder
    // was already there.
    return std::filesystem::is_directory(folder, error);
}

bool CreateIrKeyFile(const std::filesystem::path& folder, int node) {
    if (!EnsurePlugFolder(folder)) return false;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Keys");
    for (int i = 0; i < zwave::kIrKeyCount; ++i) {
        pugi::xml_node k = root.append_child("Key");
        k.append_attribute("Index") = i;
        k.append_attribute("Name") = ("Key" + std::to_string(i + 1)).c_str();
        k.append_attribute("Status") = 0;
    }
    return Save(IrKeyFilePath(folder, node), doc);
}

bool EnsureIrKeyFile(const std::filesystem::path& folder, int node) {
    std::error_code error;
    // A file that exists is left as it is; its content is not examined.
    if (std::filesystem::is_regular_file(IrKeyFilePath(folder, node), error)) return true;
    return CreateIrKeyFile(folder, node);
}

std::vector<IrKey> ReadIrKeys(const std::filesystem::path& folder, int node) {
    std::vector<IrKey> keys;
    pugi::xml_document doc;
    if (!Load(IrKeyFilePath(folder, node), doc)) return keys;
    // A missing Name reads as an empty string and a missing Status as 0, not learned; a Status of
    // any other number than 0 counts as learned.
    for (pugi::xml_node k : RootOf(doc).children("Key"))
        keys.push_back({IndexOf(k), k.attribute("Name").value(), k.attribute("Status").as_int() != 0});
    return keys;
}

std::string IrKeyName(const std::filesystem::path& folder, int node, int key) {
    pugi::xml_document doc;
    if (!Load(IrKeyFilePath(folder, node), doc)) return {};
    // A key that is not found gives a null node, whose attribute reads as an empty string in
    // pugixml, so no test is needed.
    return FindKey(doc, key).attribute("Name").value();
}

bool SetIrKeyName(const std::filesystem::path& folder, int node, int key, const std::string& name) {
    return ChangeKey(folder, node, key, [&](pugi::xml_node k) {
        // A Key without the attribute gets one appended, so the change also works on files that
        // lack it.
        pugi::xml_attribute a = k.attribute("Name");
        (a ? a : k.append_attribute("Name")) = name.c_str();
    });
}

bool SetIrKeyStatus(const std::filesystem::path& folder, int node, int key, bool learned) {
    return ChangeKey(folder, node, key, [&](pugi::xml_node k) {
        pugi::xml_attribute a = k.attribute("Status");
        (a ? a : k.append_attribute("Status")) = learned ? 1 : 0;
    });
}

void DeleteIrKeyFile(const std::filesystem::path& folder, int node) {
    std::error_code error;
    std::filesystem::remove(IrKeyFilePath(folder, node), error);
}

void DeleteAllIrKeyFiles(const std::filesystem::path& folder) {
    std::error_code error;
    // The paths are gathered first and deleted afterwards, so the folder does not change under the
    // iterator while it walks.
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened sets error and the loop does not run. An error on the way
    // ends the walk, and the files gathered so far are still deleted.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error)) files.push_back(it->path());
    for (const auto& file : files) std::filesystem::remove(file, error);
}

}  // namespace dsptune
