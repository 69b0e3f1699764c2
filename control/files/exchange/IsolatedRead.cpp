/*
 * Runs a reader in a forked child and carries its result back through a pipe as one tagged byte
 * string. The child encodes shapes or error text with answerOf, sends them with writeAll and
 * leaves. The parent drains the pipe with readAll, reaps the child, and decodes the bytes with
 * resultOf only when the child did not report a bad end. Reading comes before waiting, and the
 * parent's write end is closed before reading; both orders prevent a deadlock.
 */
#include "control/files/exchange/IsolatedRead.h"

#include "control/files/exchange/KernelCall.h"

#include <BRep_Builder.hxx>
#include <BinTools.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace velum {
namespace {

// The child's answer: 'S', the length of what follows (8 bytes) and the shapes
// as one binary compound; or 'E' and the error text. The length lets the
// parent see a cut answer without handing it to the kernel's binary reader.
std::string answerOf(const ShapeReadResult& r)
{
    if (!r.ok())
        return "E" + r.error;
    std::ostringstream out(std::ios::binary);
    std::string error;
    const bool written = kernelCall(
        [&] {
            TopoDS_Compound all;
            BRep_Builder builder;
            builder.MakeCompound(all);
            // The compound keeps the order of the list, and resultOf walks it in that order to
            // rebuild the same list.
            for (const TopoDS_Shape& s : r.shapes)
                builder.Add(all, s);
            BinTools::Write(all, out);
        },
        error);
    // The stream can fail without an exception, which leaves `error` empty, so a text of its own
    // is needed for that case.
    if (!written || !out)
        return "E" + (error.empty() ? std::string("the shapes could not be passed on") : error);
    const std::string shapes = out.str();
    std::string answer = "S";
    // Least significant byte first: a length of 300 (0x12C) is sent as 2C 01 and six zero bytes.
    for (int i = 0; i < 8; ++i)
        answer.push_back(static_cast<char>((static_cast<uint64_t>(shapes.size()) >> (8 * i)) & 0xFF));
    return answer + shapes;
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted call moved no bytes and is simply repeated. A short write is no error
        // either: `done` advances and the loop offers the rest.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string readAll(int fd)
{
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the stream, reached when no write end is open any more. A read error
        // also stops here, and resultOf then detects a cut shape answer by its length.
        if (n <= 0)
            break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    return bytes;
}

ShapeReadResult resultOf(const std::string& answer)
{
    if (answer.empty())
        return ShapeReadResult::failure("the reader gave no answer");
    if (answer[0] == 'E')
        return ShapeReadResult::failure(answer.substr(1));
    if (answer[0] != 'S' || answer.size() < 9)
        return ShapeReadResult::failure("the reader's answer is not understood");
    uint64_t length = 0;
    // Going through unsigned char stops bytes of 0x80 and above from being sign-extended into the
    // higher bytes of the length.
    for (int i = 0; i < 8; ++i)
        length |= static_cast<uint64_t>(static_cast<unsigned char>(answer[1 + i])) << (8 * i);
    // The 9 is the tag plus the eight length bytes: a length of 300 needs an answer of exactly 309
    // bytes.
    if (length != answer.size() - 9)
        return ShapeReadResult::failure("the reader's answer was cut short");
    ShapeReadResult r;
    std::string error;
    TopoDS_Shape all;
    const bool ran = kernelCall(
        [&] {
            std::istringstream in(answer.substr(9), std::ios::binary);
            BinTools::Read(all, in);
        },
        error);
    // A read that ends without an exception may still give no shape; `error` is then empty and the
    // fixed text is used.
    if (!ran || all.IsNull())
        return ShapeReadResult::failure(error.empty() ? "the reader's shapes could not be read" : error);
    for (TopoDS_Iterator it(all); it.More(); it.Next())
        if (!it.Value().IsNull())
            r.shapes.push_back(it.Value());
    return r;
}

} // namespace

ShapeReadResult ReadInChildProcess(const std::function<ShapeReadResult()>& read)
{
    int fds[2];
    // Close-on-exec keeps the pipe ends out of programs the host starts meanwhile. The forked
    // child still has both, as it never calls exec.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return ShapeReadResult::failure("no pipe for the reader");
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return ShapeReadResult::failure("no process for the reader");
    }
    if (child == 0) {
        // Only the reader runs here; _exit leaves the host's state (exit
        // handlers, buffered output, windows) to the parent.
        close(fds[0]);
        const bool sent = writeAll(fds[1], answerOf(read()));
        _exit(sent ? 0 : 1);
    }
    // The parent's copy of the write end has to go first; while it stayed open, readAll would
    // never see the end of the stream.
    close(fds[1]);
    // Drained before waitpid because a pipe holds a limited amount: with a large answer the child
    // would block in write while the parent waited for its exit.
    const std::string answer = readAll(fds[0]);
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // A signal is reported before the answer is looked at, so a crash is named as such and not as
    // an empty or cut answer.
    if (WIFSIGNALED(status))
        return ShapeReadResult::failure("the reader was ended by signal " + std::to_string(WTERMSIG(status)));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ShapeReadResult::failure("the reader failed");
    return resultOf(answer);
}

} // namespace velum
