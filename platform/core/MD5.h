// The MD5 message digest (RFC 1321), for content hashes that name stored files. Not for anything
// that must resist an attacker.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace Tovan {

class MD5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    // Adds bytes to the message; a message may be given in pieces of any size.
    void Update(std::span<const std::uint8_t> bytes);
    // The digest of everything given since construction or the last Finish, which starts a new
    // message.
    Digest Finish();

    // The digest of one whole message.
    static Digest Of(std::span<const std::uint8_t> bytes);
    // The digest as 32 lowercase hexadecimal digits, first byte first.
    static std::string ToHex(const Digest& digest);

private:
    static constexpr std::array<std::uint32_t, 4> kInitialState = {0x67452301, 0xefcdab89, 0x98badcfe,
                                                                   0x10325476};

    void Transform(const std::uint8_t* block);

    std::array<std::uint32_t, 4> state = kInitialState;
    std::array<std::uint8_t, 64> pending{};
    std::size_t pendingSize = 0;
    std::uint64_t messageSize = 0;
};

} // namespace Tovan
