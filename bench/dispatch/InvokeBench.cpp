// Invoke of a three-argument numeric method through our dispatch table, side
// by side with QMetaObject::invokeMethod of a method taking the same three
// arguments as QVariants. Prints the ratio of the two times per call and the
// heap allocations per Invoke, which must be 0.
#include "QtTarget.h"
#include "bench/support/RatioReporter.h"

#include "platform/com/DispatchTable.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

static std::atomic<long> g_allocations{0};
void* operator new(std::size_t n)
{
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

long g_allocPerInvoke = -1;

void BM_DispatchInvoke(benchmark::State& state)
{
    double sum = 0;
    vsys::DispatchTable table;
    table.add({23, "MoveTo", {vsys::ParamKind::I4, vsys::ParamKind::R8, vsys::ParamKind::R8}, vsys::ResultKind::I4},
        [&sum](const vsys::CallArgs& a, vsys::CallResult& r) {
            sum += a.i4(0) + a.r8(1) + a.r8(2);
            r.setI4(a.i4(0));
        });
    // Last argument first, as callers lay them out; the I2 needs a conversion.
    vsys::Variant args[3] = {vsys::Variant::r8(2.5), vsys::Variant::i2(7), vsys::Variant::i4(42)};
    vsys::Variant result;
    vsys::DispParams p{args, 3, nullptr, 0};
    long before = g_allocations.load();
    long n = 0;
    for (auto _ : state) {
        table.invoke(23, vsys::DISPATCH_METHOD, p, &result, nullptr);
        ++n;
    }
    g_allocPerInvoke = n ? (g_allocations.load() - before) / n : -1;
    benchmark::DoNotOptimize(sum);
    state.counters["allocs_per_invoke"] = static_cast<double>(g_allocPerInvoke);
}
BENCHMARK(BM_DispatchInvoke);

void BM_QtInvokeMethod(benchmark::State& state)
{
    QtTarget target;
    QVariant id(42), x(7), y(2.5);
    int result = 0;
    for (auto _ : state) {
        QMetaObject::invokeMethod(&target, "moveTo", Qt::DirectConnection, Q_RETURN_ARG(int, result),
            Q_ARG(QVariant, id), Q_ARG(QVariant, x), Q_ARG(QVariant, y));
    }
    benchmark::DoNotOptimize(target.sum);
    benchmark::DoNotOptimize(result);
}
BENCHMARK(BM_QtInvokeMethod);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    double ours = reporter.perCall["BM_DispatchInvoke"];
    double qt = reporter.perCall["BM_QtInvokeMethod"];
    if (ours > 0 && qt > 0)
        std::printf("Qt invokeMethod / dispatch Invoke time ratio: %.2f\n", qt / ours);
    std::printf("heap allocations per Invoke: %ld\n", g_allocPerInvoke);
    return g_allocPerInvoke == 0 ? 0 : 1;
}
