// The MD5 message digest: 64-byte blocks of four rounds each, then the padding and the message
// length in bits.
#include "platform/core/MD5.h"

#include <algorithm>
#include <bit>

namespace Tovan {

namespace {

// The whole part of 2^32 * |sin(i + 1)| for each step.
constexpr std::array<std::uint32_t, 64> kSineTable = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left rotations, four per round.
constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// Builds the word from single bytes, so the result depends neither on the host's byte order nor on
// the pointer's alignment: bytes 01 02 03 04 give 0x04030201. Four readable bytes are required.
std::uint32_t LoadLittleEndian(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

} // namespace

// Folds one block into the running state. Exactly 64 bytes are read and no length is passed, so
// callers must supply a full block, as Update does with its filled buffer.
void MD5::Transform(const std::uint8_t* block) {
    std::array<std::uint32_t, 16> words{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = LoadLittleEndian(block + 4 * i);
    }
    std::uint32_t a = state[0];
    std::uint32_t b = state[1];
    std::uint32_t c = state[2];
    std::uint32_t d = state[3];
    for (std::size_t step = 0; step < 64; ++step) {
        std::uint32_t mixed = 0;
        std::size_t word = 0;
        // Each round has its own mixing function and word order. The multipliers 5, 3 and 7 are
        // odd, so every round still uses all 16 words once: steps 16, 17 and 18 read words 1, 6
        // and 11.
        switch (step / 16) {
        case 0:
            mixed = (b & c) | (~b & d);
            word = step;
            break;
        case 1:
            mixed = (d & b) | (~d & c);
            word = (5 * step + 1) % 16;
            break;
        case 2:
            mixed = b ^ c ^ d;
            word = (3 * step + 5) % 16;
            break;
        default:
            mixed = c ^ (b | ~d);
            word = (7 * step) % 16;
            break;
        }
        // Must run before the variables rotate, because it needs the old a. The sums rely on
        // unsigned wraparound at 2^32.
        mixed += a + kSineTable[step] + words[word];
        a = d;
        d = c;
        c = b;
        // b still holds its old value here, already copied to c. Step 21 is in round 1 at position
        // 1, so it takes entry 5, a rotation by 9.
        b += std::rotl(mixed, kShifts[(step / 16) * 4 + step % 4]);
    }
    // Adding to the state instead of replacing it chains the blocks, so their order matters.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void MD5::Update(std::span<const std::uint8_t> bytes) {
    messageSize += bytes.size();
    while (!bytes.empty()) {
        // pendingSize is below 64 on entry, so at least one byte is taken and the loop ends. With
        // 60 bytes pending and 10 given, 4 complete a block and 6 wait for the next.
        const std::size_t taken = std::min(bytes.size(), pending.size() - pendingSize);
        std::copy_n(bytes.begin(), taken, pending.begin() + static_cast<std::ptrdiff_t>(pendingSize));
        pendingSize += taken;
        bytes = bytes.subspan(taken);
        if (pendingSize == pending.size()) {
            Transform(pending.data());
            pendingSize = 0;
        }
    }
}

MD5::Digest MD5::Finish() {
    // Read before the padding goes through Update, which would count it as message bytes.
    const std::uint64_t messageBits = messageSize * 8;
    // A one bit, zeros up to 8 bytes short of a block, then the length in bits, low byte first.
    std::array<std::uint8_t, 72> padding{};
    padding[0] = 0x80;
    // With 55 bytes pending one padding byte is enough; with 56 the length no longer fits, so 64
    // are used and a further block follows. That longest case plus the length fills the 72-byte
    // array.
    const std::size_t paddingSize = pendingSize < 56 ? 56 - pendingSize : 120 - pendingSize;
    for (std::size_t i = 0; i < 8; ++i) {
        padding[paddingSize + i] = static_cast<std::uint8_t>(messageBits >> (8 * i));
    }
    Update(std::span<const std::uint8_t>(padding.data(), paddingSize + 8));
    Digest digest{};
    for (std::size_t i = 0; i < 16; ++i) {
        // Emits each state word low byte first, matching how blocks are loaded.
        digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (8 * (i % 4)));
    }
    *this = MD5();
    return digest;
}

MD5::Digest MD5::Of(std::span<const std::uint8_t> bytes) {
    MD5 md5;
    md5.Update(bytes);
    return md5.Finish();
}

std::string MD5::ToHex(const Digest& digest) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (std::uint8_t byte : digest) {
        // High half first, so 0x0a becomes "0a" and every byte keeps two digits.
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0x0f];
    }
    return hex;
}

} // namespace Tovan
