// What memory alone costs on this machine at the sizes the other benchmarks reach, 4, 40 and 400 MiB
// (a taper path of 10^4, 10^5 and 10^6 nodes files out into a buffer of about that size): writing the
// bytes into a buffer kept from the last iteration, into a buffer taken from the allocator and given
// back each time (as every filer's buffer is: the C library keeps a freed block for the next one up
// to 32 MiB and returns bigger ones to the system, so their pages come fresh), and walking as many
// bytes of list nodes allocated one by one (as the models' node chains are). Where these grow more
// than ten times per ten times the bytes, a family of the same size grows with them for the memory it
// touches, not for its work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kMiB = size_t{1} << 20;

void BM_WriteKept(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) * kMiB;
  std::vector<unsigned char> buffer(bytes);
  unsigned char value = 0;
  for (auto _ : state) {
    std::memset(buffer.data(), ++value, bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteKept)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_WriteFresh(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) * kMiB;
  for (auto _ : state) {
    auto* p = static_cast<unsigned char*>(std::malloc(bytes));
    if (p == nullptr) {
      state.SkipWithError("out of memory");
      break;
    }
    std::memset(p, 1, bytes);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteFresh)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

// Nodes of 112 bytes (a taper track node's size), each allocated on its own and linked in order.
struct Node {
  Node* next;
  double value;
  unsigned char rest[96];
};

void BM_WalkNodes(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0)) * kMiB / sizeof(Node);
  Node* head = nullptr;
  Node** tail = &head;
  for (size_t i = 0; i < count; ++i) {
    Node* n = new Node{nullptr, static_cast<double>(i), {}};
    *tail = n;
    tail = &n->next;
  }
  for (auto _ : state) {
    double sum = 0.0;
    for (const Node* n = head; n != nullptr; n = n->next) sum += n->value;
    benchmark::DoNotOptimize(sum);
  }
  while (head != nullptr) {
    Node* next = head->next;
    delete head;
    head = next;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * count * sizeof(Node)));
}
BENCHMARK(BM_WalkNodes)->Arg(4)->Arg(40)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
