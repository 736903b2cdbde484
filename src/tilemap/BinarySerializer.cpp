/*
 * Moves little-endian integers, floats by their bit pattern and length-prefixed text between
 * memory and bytes, and handles the record header. Every typed read ends in Reader::Take, the one
 * place that checks the length and advances the position. Once a step has failed, Take refuses all
 * later reads, so callers can chain reads and look at the error once.
 */
#include "tilemap/BinarySerializer.h"

#include <bit>
#include <cstring>

namespace tilemap::BinarySerializer {

namespace {
constexpr std::uint8_t kMagic[4] = {'F', 'G', 'B', 'S'};

template <class U>
void PutLittle(std::vector<std::uint8_t>& out, U v) {
  // Lowest byte first whatever the host's byte order: a 16-bit 0x0102 is stored as 02 01.
  for (std::size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
template <class U>
U GetLittle(const std::uint8_t* p) {
  U v = 0;
  // Each byte is widened to U before the shift, because a promoted int cannot be shifted by the up
  // to 56 bits a 64-bit value needs.
  for (std::size_t i = 0; i < sizeof(U); ++i) v = static_cast<U>(v | static_cast<U>(static_cast<U>(p[i]) << (8 * i)));
  return v;
}
}  // namespace

void Writer::U16(std::uint16_t v) { PutLittle(bytes, v); }
void Writer::U32(std::uint32_t v) { PutLittle(bytes, v); }
void Writer::U64(std::uint64_t v) { PutLittle(bytes, v); }
void Writer::F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
void Writer::F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
void Writer::Text(std::string_view s) {
  U32(static_cast<std::uint32_t>(s.size()));
  bytes.insert(bytes.end(), s.begin(), s.end());
}

bool Reader::Take(std::size_t n, const std::uint8_t*& p) {
  if (!ok()) return false;
  // Compared with what is left rather than adding n to pos_, so a huge length cannot wrap the sum.
  // On failure the position does not move.
  if (remaining() < n) {
    Fail("input is truncated");
    return false;
  }
  p = data_.data() + pos_;
  pos_ += n;
  return true;
}

bool Reader::U8(std::uint8_t& v) {
  const std::uint8_t* p = nullptr;
  if (!Take(1, p)) return false;
  v = *p;
  return true;
}
bool Reader::U16(std::uint16_t& v) {
  const std::uint8_t* p = nullptr;
  if (!Take(2, p)) return false;
  v = GetLittle<std::uint16_t>(p);
  return true;
}
bool Reader::U32(std::uint32_t& v) {
  const std::uint8_t* p = nullptr;
  if (!Take(4, p)) return false;
  v = GetLittle<std::uint32_t>(p);
  return true;
}
bool Reader::U64(std::uint64_t& v) {
  const std::uint8_t* p = nullptr;
  if (!Take(8, p)) return false;
  v = GetLittle<std::uint64_t>(p);
  return true;
}
bool Reader::F32(float& v) {
  std::uint32_t raw = 0;
  if (!U32(raw)) return false;
  v = std::bit_cast<float>(raw);
  return true;
}
bool Reader::F64(double& v) {
  std::uint64_t raw = 0;
  if (!U64(raw)) return false;
  v = std::bit_cast<double>(raw);
  return true;
}
bool Reader::Text(std::string& s) {
  std::uint32_t n = 0;
  if (!U32(n)) return false;
  const std::uint8_t* p = nullptr;
  // The length comes from the input, so Take must accept it before s is touched; on failure s
  // keeps its old text.
  if (!Take(n, p)) return false;
  s.assign(reinterpret_cast<const char*>(p), n);
  return true;
}
bool Reader::Expect(ValueTag t) {
  std::uint8_t got = 0;
  if (!U8(got)) return false;
  // The tag byte is consumed even on a mismatch. An Int32 where a Float was wanted reports kind 2
  // where kind 4 was expected.
  if (got != static_cast<std::uint8_t>(t)) {
    Fail("value of kind " + std::to_string(got) + " where kind " + std::to_string(static_cast<int>(t)) +
         " was expected");
    return false;
  }
  return true;
}
bool Reader::Count(std::uint32_t& n) {
  if (!U32(n)) return false;
  if (n > remaining()) {
    Fail("count " + std::to_string(n) + " exceeds the input");
    return false;
  }
  return true;
}

namespace detail {

void WriteHeader(Writer& w) {
  for (std::uint8_t b : kMagic) w.U8(b);
  w.U16(Version);
}

bool ReadHeader(Reader& r) {
  for (std::uint8_t b : kMagic) {
    std::uint8_t got = 0;
    if (!r.U8(got)) return false;
    if (got != b) {
      r.Fail("not a Ferngate binary record");
      return false;
    }
  }
  std::uint16_t version = 0;
  if (!r.U16(version)) return false;
  // Tested for equality, so older and newer versions are both refused and raising Version cuts off
  // data already stored.
  if (version != Version) {
    r.Fail("unsupported version " + std::to_string(version));
    return false;
  }
  return true;
}

void Refuse(const std::string& reason) { Log::E("BinarySerializer: input refused: " + reason); }

}  // namespace detail
}  // namespace tilemap::BinarySerializer
