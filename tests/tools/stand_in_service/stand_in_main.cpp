// The stand-in device service as a program, for tests that need the service
// in another process (whose end, or killing, withdraws it) and for demos.
//
//   keyhive_service_standin [--vendor N] [--product N] [--version N]
//       [--manufacturer TEXT] [--name TEXT] [--serial TEXT]
//       [--block-bytes N] [--control NAME]
//
// Numbers may be decimal or 0x-hex. With --control, the program answers one
// request message at a time on the message pipe \\.\pipe\NAME:
//   send HEX...  one input message to the library  -> "ok" / "fail"
//   outputs      the messages received, one hex line each ("" when none)
//   clear        forgets them                        -> "ok"
//   client       whether a library is connected     -> "yes" / "no"
//   drop         hangs up on the connected library  -> "ok"
//   quit         ends the program                   -> "ok"
// Without --control it serves until it is ended.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "stand_in_service.h"

using keyhive::standin::Identity;
using keyhive::standin::StandInService;

namespace {

constexpr DWORD CONTROL_BUFFER_BYTES = 65536;

std::u16string toU16(const wchar_t* text) { return std::u16string(reinterpret_cast<const char16_t*>(text)); }

uint32_t toNumber(const wchar_t* text) { return static_cast<uint32_t>(std::wcstoul(text, nullptr, 0)); }

std::string hexLine(const std::vector<uint8_t>& bytes) {
    std::string line;
    char digits[4];
    for (uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        line += digits;
    }
    return line;
}

std::vector<uint8_t> parseHex(const std::string& text) {
    std::vector<uint8_t> bytes;
    std::string digits;
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    }
    for (size_t at = 0; at + 1 < digits.size(); at += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(at, 2), nullptr, 16)));
    return bytes;
}

// Answers one request; false when the program should end.
bool answer(StandInService& service, const std::string& request, std::string& reply) {
    if (request.rfind("send", 0) == 0) {
        reply = service.sendInput(parseHex(request.substr(4))) ? "ok" : "fail";
    } else if (request == "outputs") {
        for (const std::vector<uint8_t>& report : service.outputReports()) reply += hexLine(report) + "\n";
    } else if (request == "clear") {
        service.clearOutputReports();
        reply = "ok";
    } else if (request == "client") {
        reply = service.clientConnected() ? "yes" : "no";
    } else if (request == "drop") {
        service.dropClient();
        reply = "ok";
    } else if (request == "quit") {
        reply = "ok";
        return false;
    } else {
        reply = "unknown";
    }
    return true;
}

void serveControl(StandInService& service, const std::wstring& name) {
    const std::wstring path = L"\\\\.\\pipe\\" + name;
    std::string request(CONTROL_BUFFER_BYTES, '\0');
    for (;;) {
        HANDLE pipe = CreateNamedPipeW(path.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT,
                                       1, CONTROL_BUFFER_BYTES, CONTROL_BUFFER_BYTES, 0, nullptr);
        if (pipe == INVALID_HANDLE_VALUE) return;
        bool goOn = true;
        if (ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
            DWORD count = 0;
            while (goOn && ReadFile(pipe, &request[0], CONTROL_BUFFER_BYTES, &count, nullptr)) {
                std::string reply;
                goOn = answer(service, request.substr(0, count), reply);
                DWORD written = 0;
                if (!WriteFile(pipe, reply.data(), static_cast<DWORD>(reply.size()), &written, nullptr)) break;
                FlushFileBuffers(pipe);
            }
        }
        DisconnectNamedPipe(pipe);
        CloseHandle(pipe);
        if (!goOn) return;
    }
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return 2;
    Identity identity;
    std::wstring control;
    for (int i = 1; i + 1 < count; i += 2) {
        const std::wstring option = arguments[i];
        const wchar_t* value = arguments[i + 1];
        if (option == L"--vendor") identity.vendorId = static_cast<uint16_t>(toNumber(value));
        else if (option == L"--product") identity.productId = static_cast<uint16_t>(toNumber(value));
        else if (option == L"--version") identity.version = static_cast<uint16_t>(toNumber(value));
        else if (option == L"--manufacturer") identity.manufacturer = toU16(value);
        else if (option == L"--name") identity.product = toU16(value);
        else if (option == L"--serial") identity.serialNumber = toU16(value);
        else if (option == L"--block-bytes") identity.blockBytes = toNumber(value);
        else if (option == L"--control") control = value;
        else {
            std::fprintf(stderr, "unknown option %ls\n", option.c_str());
            return 2;
        }
    }
    LocalFree(arguments);

    StandInService service(identity);
    if (!service.start()) {
        std::fprintf(stderr, "the service's names are taken\n");
        return 1;
    }
    if (control.empty()) {
        Sleep(INFINITE);
    } else {
        serveControl(service, control);
    }
    service.stop();
    return 0;
}
