// The QR payload parser: never crashes, accepts only texts of its form,
// and a text it accepts is exactly the text written for the payload read.

#include "model/qr_payload.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

// The forms, written independently of the parser: format, 16 lower-case hex
// digits, copy 1…500 and page 1…99 without leading zeros; the second form
// also "V" for a master and 8 hex digits of the layout's fingerprint; the
// third a group's letter A to D after them.
const std::regex kFirstForm("BOGEN1;[0-9a-f]{16};([1-9][0-9]{0,2});([1-9][0-9]?)");
const std::regex kSecondForm("BOGEN2;[0-9a-f]{16};([1-9][0-9]{0,2}|V);([1-9][0-9]?);[0-9a-f]{8}");
const std::regex kThirdForm("BOGEN3;[0-9a-f]{16};([1-9][0-9]{0,2}|V);([1-9][0-9]?);[0-9a-f]{8};[A-D]");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const QString text = QString::fromUtf8(bytes);
    const std::optional<boegen::model::QrPayload> payload = boegen::model::ParseQrPayload(text);

    std::smatch match;
    const std::string utf8 = text.toStdString();
    const bool form = (std::regex_match(utf8, match, kFirstForm) || std::regex_match(utf8, match, kSecondForm)
                       || std::regex_match(utf8, match, kThirdForm))
        && (match[1].str() == "V" || std::stoi(match[1].str()) <= 500);
    if (payload.has_value() != form)
        std::abort(); // accepted outside the form, or refused within it
    if (!payload)
        return 0;
    if ((payload->master ? payload->copy != 0 : payload->copy < 1 || payload->copy > 500) || payload->page < 1
        || payload->page > 99 || payload->group < 0 || payload->group > 4)
        std::abort();
    const QString written = boegen::model::QrPayloadText(*payload);
    if (written != text)
        std::abort(); // an accepted text has exactly one spelling
    const std::optional<boegen::model::QrPayload> again = boegen::model::ParseQrPayload(written);
    if (!again || *again != *payload)
        std::abort();
    return 0;
}
