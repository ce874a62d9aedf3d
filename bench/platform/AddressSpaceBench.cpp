// Address space at scale: n nodes with 3n references (a tree of Organizes, a chain of
// HasComponent and a HasTypeDefinition to one shared type, as imported nodesets look).
// Reports time and heap bytes per node; both should stay flat from 10k to 1M nodes.
//
// Heap bytes are counted by the replaced global operator new (usable size of each
// block), so run a build without sanitizers for figures that mean something.

#include "uasdk/AddressSpaceUtilities_t.h"
#include "uasdk/IServerCore_t.h"
#include "uasdk/LocalizableTextStored_t.h"
#include "uasdk/NodeIdNumeric_t.h"
#include "uasdk/OpcUaIds.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <cstdlib>
#include <new>
#include <random>
#include <string>

namespace {

std::atomic<long long> g_heapBytes{0};

} // namespace

// The replaced global allocation functions below pair malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p)
    throw std::bad_alloc();
  g_heapBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}

void operator delete(void* p) noexcept
{
  if (p)
  {
    g_heapBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
  }
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

#pragma GCC diagnostic pop

namespace {

using namespace uasdk;

constexpr uint16_t kNs = 1;

NodeIdNumeric_t Ns0(uint32_t id) { return NodeIdNumeric_t(0, id); }

void Subtype(IAddressSpace_t& space, uint32_t parent, uint32_t child)
{
  Status_t status;
  space.FindNode(Ns0(parent), status)->ReferencesCreateReference(Ns0(OpcUaId_HasSubtype), Ns0(child), false, status);
  space.FindNode(Ns0(child), status)->ReferencesCreateReference(Ns0(OpcUaId_HasSubtype), Ns0(parent), true, status);
}

IntrusivePtr_t<IAddressSpace_t> BaseSpace()
{
  Status_t status;
  auto space = IServerCore_t::CreateAddressSpace(status);
  const std::pair<uint32_t, uint32_t> referenceTypes[] = {{31, 0},  {33, 31}, {32, 31}, {34, 33},
                                                          {35, 33}, {44, 34}, {47, 44}, {40, 32}};
  for (const auto& [id, parent] : referenceTypes)
  {
    space->CreateReferenceType(Ns0(id), status);
    if (parent)
      Subtype(*space, parent, id);
  }
  space->CreateObjectType(Ns0(OpcUaId_BaseObjectType), status);
  return space;
}

// Creates n objects with names and three references each.
void Populate(IAddressSpace_t& space, uint32_t n)
{
  Status_t status;
  auto type = space.FindNode(Ns0(OpcUaId_BaseObjectType), status);
  IntrusivePtr_t<INode_t> previous;
  std::vector<IntrusivePtr_t<INode_t>> parents;
  parents.reserve(n / 10 + 1);
  for (uint32_t i = 1; i <= n; ++i)
  {
    IntrusivePtr_t<INode_t> node = space.CreateObject(NodeIdNumeric_t(kNs, i), status);
    const std::string name = "Node" + std::to_string(i);
    node->BrowseName(IntrusivePtr_t<const QualifiedName_t>(new QualifiedName_t(kNs, name)));
    node->DisplayName(IntrusivePtr_t<const ILocalizableText_t>(new LocalizableTextStored_t(name)));
    AddressSpaceUtilities_t::CreateReference(space, *node, *type, OpcUaId_HasTypeDefinition);
    if (i % 10 == 1)
      parents.push_back(node);
    if (i > 1)
    {
      AddressSpaceUtilities_t::CreateReference(space, *parents[(i - 1) / 100], *node, OpcUaId_Organizes);
      AddressSpaceUtilities_t::CreateReference(space, *previous, *node, OpcUaId_HasComponent);
    }
    previous = node;
  }
}

void BM_CreateNodesAndReferences(benchmark::State& state)
{
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  long long bytes = 0;
  // Keep freed memory in the process and build once untimed, so that every size is
  // measured with a warm allocator instead of the first touch of fresh pages.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  {
    auto warm = BaseSpace();
    Populate(*warm, n);
  }
  for (auto _ : state)
  {
    state.PauseTiming();
    auto space = BaseSpace();
    const long long before = g_heapBytes.load();
    state.ResumeTiming();
    Populate(*space, n);
    state.PauseTiming();
    bytes = g_heapBytes.load() - before;
    space.reset(); // not timed
    state.ResumeTiming();
  }
  state.counters["ns_per_node"] =
    benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes_per_node"] = double(bytes) / n;
}

// One populated space per size, shared by the read benchmarks.
IAddressSpace_t& Populated(uint32_t n)
{
  static std::map<uint32_t, IntrusivePtr_t<IAddressSpace_t>> spaces;
  auto& space = spaces[n];
  if (!space.is_set())
  {
    space = BaseSpace();
    Populate(*space, n);
  }
  return *space;
}

void BM_FindEveryNode(benchmark::State& state)
{
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  IAddressSpace_t& space = Populated(n);
  for (auto _ : state)
  {
    Status_t status;
    for (uint32_t i = 1; i <= n; ++i)
    {
      benchmark::DoNotOptimize(space.FindNode(NodeIdNumeric_t(kNs, i), status).get());
    }
  }
  state.counters["ns_per_node"] =
    benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same lookups in a shuffled order, which no cache or order helps.
void BM_FindEveryNodeShuffled(benchmark::State& state)
{
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  IAddressSpace_t& space = Populated(n);
  std::vector<NodeIdNumeric_t> ids;
  ids.reserve(n);
  for (uint32_t i = 1; i <= n; ++i)
    ids.emplace_back(kNs, i);
  std::shuffle(ids.begin(), ids.end(), std::mt19937(42));
  for (auto _ : state)
  {
    Status_t status;
    for (const auto& id : ids)
    {
      benchmark::DoNotOptimize(space.FindNode(id, status).get());
    }
  }
  state.counters["ns_per_node"] =
    benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_IterateEveryReference(benchmark::State& state)
{
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  IAddressSpace_t& space = Populated(n);
  Status_t status;
  auto nodes = space.GetAllNodesAsAList(status);
  size_t references = 0;
  for (auto _ : state)
  {
    references = 0;
    for (const auto& node : *nodes)
    {
      auto it = node->ReferencesGetConstIterator(status);
      for (auto ref = it->Next(); ref.is_set(); ref = it->Next())
      {
        benchmark::DoNotOptimize(ref->TargetNodeId().get());
        ++references;
      }
    }
  }
  state.counters["ns_per_node"] =
    benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["references_per_node"] = double(references) / n;
}

} // namespace

BENCHMARK(BM_CreateNodesAndReferences)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindEveryNode)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindEveryNodeShuffled)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IterateEveryReference)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
