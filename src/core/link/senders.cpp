#include "core/link/senders.h"

#include <algorithm>
#include <vector>

#include "core/link/codec.h"
#include "core/link/link_state.h"
#include "core/link/opcodes.h"
#include "core/link/trace.h"

namespace dsptune {

int WriteUsbData(std::span<const uint8_t> payload, bool waitForReply) {
    if (!PayloadFits(payload, kMaxUsbPayload, "WriteUsbData")) return 0;
    LinkState& link = Link();
    if (!link.connected) return 0;
    if (link.readThreadEnd) {
        Trace("g_bReadThreadEnd == TRUE ,WriteUsbData return \n");
        return 0;
    }
    const Report report = MakeReport(payload);
    if (waitForReply && !link.replyEvent.Wait(kReplyWait)) Trace("WaitForSingleObject Time Out \r\n ");

    std::lock_guard guard(link.linkLock);
    ReportWriter* device = link.usb.load();
    const int written = device ? std::max(device->WriteReport(report), 0) : 0;
    Trace("Write:%s\n", HexBytes(report.data(), report.size()).c_str());
    if (written < int(kReportSize)) Trace("usb数据写入出错");
    return written;
}

int NetSendNow(std::span<const uint8_t> tcpPayload) {
    if (!PayloadFits(tcpPayload, kMaxTcpPayload, "NetSendNow")) return 0;
    LinkState& link = Link();
    const Bytes frame = MakeFrame(tcpPayload);
    std::lock_guard guard(link.linkLock);
    StreamWriter* socket = link.net.load();
    return socket ? socket->SendRaw(frame) : 0;
}

int NetSendSync(std::span<const uint8_t> tcpPayload) {
    LinkState& link = Link();
    if (!link.connected) return 0;
    if (!link.replyEvent.Wait(kReplyWait)) Trace("NetSendSync WaitObject Time Out \r\n ");
    return NetSendNow(tcpPayload);
}

int SendPayload(std::span<const uint8_t> payload, bool waitForReply) {
    LinkState& link = Link();
    if (!link.networkMode) return WriteUsbData(payload, waitForReply);

    const Bytes tcpPayload = WithChannel(kChannelDevice, payload);
    if (!link.sessionReady) return waitForReply ? NetSendSync(tcpPayload) : NetSendNow(tcpPayload);
    if (link.connected) link.sendQueue.Add(tcpPayload, link.coalesceWrites);
    return 0;
}

int SendBytes(std::initializer_list<int> args) {
    std::vector<uint8_t> payload;
    for (int value : args) {
        if (payload.size() == kReportSize) break;
        if (value == -1 && !payload.empty()) break;
        payload.push_back(uint8_t(value));
    }
    return SendPayload(payload, true);
}

int WriteBlock(uint8_t opcode, uint8_t addressHigh, uint8_t addressLow, uint8_t length, const uint8_t* data) {
    return SendPayload(MakeBlock(opcode, uint16_t(addressHigh << 8 | addressLow), {data, length}), true);
}

int WriteDspWords(uint8_t module, uint8_t address, const uint32_t* words, size_t count) {
    Bytes payload{op::kDspWrite, 0x00, module, address, uint8_t(count)};
    payload.resize(5 + 4 * count);
    for (size_t i = 0; i < count; ++i) PutU32(&payload[5 + 4 * i], words[i]);
    return SendPayload(payload, true);
}

int SendPlugFrame(std::span<const uint8_t> frame) {
    LinkState& link = Link();
    if (!link.networkMode) {
        Bytes payload{op::kPlugFrame, uint8_t(frame.size())};
        payload.insert(payload.end(), frame.begin(), frame.end());
        return WriteUsbData(payload, false);
    }
    return link.connected ? NetSendNow(WithChannel(kChannelPlug, frame)) : 0;
}

int SendPlugAck() {
    static constexpr uint8_t kAck[] = {0x06};
    return SendPlugFrame(kAck);
}

}  // namespace dsptune
