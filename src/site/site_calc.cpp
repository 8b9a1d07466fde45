#include "site/site_calc.h"

#include <sys/resource.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "files/interrupts.h"
#include "sweep/load_answer.h"
#include "sweep/progress_line.h"
#include "sweep/sweep.h"

namespace site {

namespace {

level_point point_of(const sweep::level_result& r, double area, double head)
{
    level_point p;
    p.level = r.get_level();
    p.depth = r.get_depth();
    p.volume = sweep::concrete_volume(area, head, r);
    p.ok = r.is_ok();
    if (p.ok) {
        p.n_snip = r.get_row().get_n_snip();
        p.n_kylon = r.get_row().get_n_kylon();
    } else {
        p.message = r.get_message();
    }
    return p;
}

cell_result design_cell(const sweep::level_runner& runner, const pile& p, std::atomic<long>& done)
{
    cell_result c;
    sweep::level_result r = runner.run_pile(p);
    ++done;
    c.ok = r.is_ok();
    if (c.ok)
        c.design = r.get_row();
    else
        c.message = r.get_message();
    return c;
}

cell_result range_cell(const sweep::level_runner& runner, const std::vector<double>& levels,
                       const site_plan& plan, double area, double head, std::atomic<long>& done,
                       const volatile std::sig_atomic_t& stop)
{
    cell_result c;
    std::vector<sweep::level_result> results;
    results.reserve(levels.size());
    for (double level : levels) {
        if (stop != 0)
            return c;
        results.push_back(runner.run(level));
        ++done;
    }
    for (variant v : kVariants)
        c.reach[v] = sweep::shallowest_reaching(results, plan.get_load(), v == by_snip);
    c.points.reserve(results.size());
    for (const sweep::level_result& r : results) {
        c.points.push_back(point_of(r, area, head));
        c.ok = c.ok || r.is_ok();
    }
    if (!c.ok)
        c.message = results.empty() ? "no level in the range"
                                    : "no level calculated: " + results.front().get_message();
    return c;
}

}  // namespace

borehole_result calculate_borehole(const borehole& b, const site_plan& plan,
                                   std::atomic<long>& done, const volatile std::sig_atomic_t& stop)
{
    borehole_result out;
    const pile& design = b.get_input().get_pile();
    const std::vector<double> levels = plan.levels_at(b);
    for (const site_section& s : plan.get_sections()) {
        if (!b.is_readable()) {
            cell_result c;
            c.message = b.get_failure();
            out.cells.push_back(c);
            done += plan.per_section();
            continue;
        }
        const pile section_pile = s.section.applied_to(design);
        sweep::level_runner runner(b.get_input(), section_pile);
        out.cells.push_back(plan.has_load()
                                ? range_cell(runner, levels, plan, s.area,
                                             design.get_otm_y_golovi_svai(), done, stop)
                                : design_cell(runner, section_pile, done));
        if (stop != 0)
            break;
    }
    return out;
}

namespace {

// Hands out the boreholes to the threads, one at a time; the thread that
// started them waits for them and shows the progress.
class site_work {
public:
    site_work(const std::vector<std::unique_ptr<borehole>>& boreholes, const site_plan& plan,
              std::vector<borehole_result>& out)
        : boreholes(boreholes), plan(plan), out(out)
    {
    }

    void run_thread();
    bool ran_out_of_memory() const { return out_of_memory; }
    // Until the threads have ended, the progress line follows the count.
    void wait_for(int threads, sweep::progress_line& line);

private:
    bool show(sweep::progress_line& line);

    const std::vector<std::unique_ptr<borehole>>& boreholes;
    const site_plan& plan;
    std::vector<borehole_result>& out;
    std::atomic<std::size_t> next{0};
    std::atomic<long> done{0};
    std::atomic<bool> out_of_memory{false};
    std::mutex m;
    std::condition_variable changed;
    int finished = 0;
};

void site_work::run_thread()
{
    try {
        for (;;) {
            std::size_t i = next++;
            if (i >= boreholes.size() || interrupt_signal() != 0 || out_of_memory)
                break;
            out[i] = calculate_borehole(*boreholes[i], plan, done, interrupt_signal());
        }
    } catch (const std::bad_alloc&) {
        // The other threads stop at their next borehole; nothing is written.
        out_of_memory = true;
    }
    std::lock_guard<std::mutex> lock(m);
    ++finished;
    changed.notify_all();
}

// Shows the count: false when the line could not be formed for want of
// memory, which stops the threads as their own failure would (the waiting
// goes on: no thread may outlive the work it reads).
bool site_work::show(sweep::progress_line& line)
{
    try {
        line.level(static_cast<int>(done.load()));
        return true;
    } catch (const std::bad_alloc&) {
        out_of_memory = true;
        return false;
    }
}

void site_work::wait_for(int threads, sweep::progress_line& line)
{
    std::unique_lock<std::mutex> lock(m);
    bool showing = true;
    while (finished < threads) {
        // The line moves a tenth of a second at the most behind the count.
        changed.wait_for(lock, std::chrono::milliseconds(100));
        showing = showing && show(line);
    }
    // The last count, however fast the threads were.
    if (showing)
        show(line);
}

// The C library gives each thread that allocates a heap of its own, and each
// such heap reserves 64 MiB of address space. Under a limit of the address
// space (ulimit -v) that reservation soon fails, and the library then tries it
// again at every allocation of that thread before it falls back on a mapping
// of its own for each block: the threads crawl (minutes for a run of a
// second). Under such a limit all threads share the one heap instead.
void one_heap_under_an_address_limit()
{
#if defined(__GLIBC__) && defined(M_ARENA_MAX)
    struct rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

int calculate_site(const std::vector<std::unique_ptr<borehole>>& boreholes, const site_plan& plan,
                   int threads, bool progress, std::vector<borehole_result>& out)
{
    out.assign(boreholes.size(), borehole_result());
    // More threads than boreholes would only wait.
    threads = static_cast<int>(std::min<std::size_t>(threads, std::max<std::size_t>(1, boreholes.size())));
    site_work work(boreholes, plan, out);
    sweep::progress_line line(std::cerr, static_cast<int>(plan.calculations(boreholes.size())),
                              progress);
    if (threads > 1)
        one_heap_under_an_address_limit();
    std::vector<std::thread> pool;
    // Room for every thread first: once one runs, nothing may throw past it.
    pool.reserve(static_cast<std::size_t>(threads));
    try {
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&work] { work.run_thread(); });
    } catch (const std::system_error&) {
        // The system gives fewer threads (a limit of processes or of memory):
        // those started do the work, or this one does it alone.
    } catch (const std::bad_alloc&) {
        // Likewise when a thread's own record cannot be made.
    }
    if (pool.empty())
        work.run_thread();
    work.wait_for(std::max<int>(1, static_cast<int>(pool.size())), line);
    for (std::thread& t : pool)
        t.join();
    line.end();
    if (interrupt_signal() != 0)
        return 128 + interrupt_signal();
    return work.ran_out_of_memory() ? 1 : 0;
}

}  // namespace site
