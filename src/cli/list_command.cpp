// dsptune-cli list: the processors on USB, each with its path, product and serial number strings, and
// whether this user may open it (the fix when not).
#include "cli/device_command.h"
#include "cli/document.h"
#include "core/link/processor_list.h"
#include "core/link/system_hid_backend.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "texts/usb_access_text.h"

namespace dsptune::cli {
namespace {

// The first four keys are present for every processor, so a reader of the JSON can rely on them;
// "error" is added only when access is "denied".
Node ProcessorNode(const ListedProcessor& processor) {
    Node node = Node::Object()
                    .Add("path", Node::Text(processor.path))
                    .Add("product", Node::Text(processor.strings.product))
                    .Add("serial", Node::Text(processor.strings.serial))
                    .Add("access", Node::Text(processor.accessible ? "ok" : "denied"));
    if (!processor.accessible) node.Add("error", Node::Text(UsbAccessText(processor.openError)));
    return node;
}

// "PATH  PRODUCT  serial SERIAL", or "PATH  access denied"; the fix follows on standard error.
std::string ProcessorLine(const ListedProcessor& processor) {
    // An empty string leaves out its whole part, label included: path P with serial S and no
    // product gives "P  serial S".
    std::string line = processor.path;
    if (!processor.strings.product.empty()) line += "  " + processor.strings.product;
    if (!processor.strings.serial.empty()) line += "  serial " + processor.strings.serial;
    if (!processor.accessible) line += "  access denied";
    return line + "\n";
}

// Serves the system backend and the simulated one alike. A processor without access is still a
// successful listing, so the result is 0 for it and for an empty list.
int PrintList(HidBackend& backend, bool json) {
    const std::optional<std::vector<ListedProcessor>> processors = ListProcessors(backend);
    // No value means the enumeration failed; an empty vector means it worked and found nothing.
    if (!processors) return Fail("list: the HID devices cannot be enumerated");
    StandardConsole console;
    if (json) {
        Node list = Node::Array();
        for (const ListedProcessor& processor : *processors) list.Push(ProcessorNode(processor));
        console.Print(list.ToJson());
        return 0;
    }
    // JSON output has returned by now, so an empty list is an empty array there and this sentence
    // appears only in the plain form.
    if (processors->empty()) console.Print("no processor on USB (vendor 0x2010, product 0x1031)\n");
    for (const ListedProcessor& processor : *processors) {
        console.Print(ProcessorLine(processor));
        if (!processor.accessible) console.Note(UsbAccessText(processor.openError));
    }
    return 0;
}

}  // namespace

// Options are taken out of a copy, since the caller's arguments are const; whatever remains
// afterwards is refused. The connection kind is checked before a backend is touched.
int RunList(const Args& arguments) {
    Args args = arguments;
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(args, options)) return UsageFail("list: " + *bad);
    if (!args.empty()) return UsageFail("list: expected no argument (try --help)");
    if (options.kind == ConnectionOptions::Kind::kTcp || options.fleet())
        return UsageFail("list: lists the processors on USB; --host and --hosts do not apply");
    if (options.kind != ConnectionOptions::Kind::kSimulated)
        return PrintList(SystemHidBackend(), options.json);
    // The processor is declared before the backend built on it, so it is also destroyed after it.
    SimulatedProcessor processor;
    SimulatedHidBackend backend(processor);
    // Set before PrintList enumerates, so that the simulated listing can show a denied processor.
    backend.SetAccessDenied(SimulatedAccessDenied());
    return PrintList(backend, options.json);
}

}  // namespace dsptune::cli
