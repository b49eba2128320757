#include "DuloProcess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define PSAPI_VERSION 2
#include <windows.h>

#include <psapi.h>
#include <random>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;
#endif

namespace {

#ifdef _WIN32
std::wstring wide(const std::string &utf8)
{
    if (utf8.empty())
        return {};
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                          size);
    return text;
}

std::string narrow(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

// One argument as the started program's C runtime splits its command line again.
void appendQuoted(std::wstring &line, const std::wstring &argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

std::vector<std::string> currentEnvironment()
{
    std::vector<std::string> entries;
    wchar_t *block = ::GetEnvironmentStringsW();
    for (const wchar_t *entry = block; entry != nullptr && *entry != L'\0';) {
        const std::wstring text = entry;
        entries.push_back(narrow(text));
        entry += text.size() + 1;
    }
    if (block != nullptr)
        ::FreeEnvironmentStringsW(block);
    return entries;
}
#else
std::vector<std::string> currentEnvironment()
{
    std::vector<std::string> entries;
    for (char **entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    return entries;
}
#endif

std::vector<std::string> mergedEnvironment(const std::vector<std::string> &extra)
{
    std::vector<std::string> entries;
    for (const std::string &text : currentEnvironment()) {
        const std::string name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const std::string &added : extra)
            replaced = replaced || added.rfind(name, 0) == 0;
        if (!replaced)
            entries.push_back(text);
    }
    entries.insert(entries.end(), extra.begin(), extra.end());
    return entries;
}

#ifdef _WIN32
// What a failing call of the system said, with its number.
std::string systemMessage(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
    if (text != nullptr)
        ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r'))
        message.pop_back();
    return narrow(message) + " (error " + std::to_string(error) + ")";
}

HANDLE openInherited(const std::filesystem::path &path, bool forWriting)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(
        path.c_str(), forWriting ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
        &inherit, forWriting ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

DuloRun spawnAndWait(const std::string &program, bool searchPath,
                     const std::vector<std::string> &arguments, const std::string &input,
                     const std::vector<std::string> &environment = {})
{
    ScratchFolder folder;
    const std::filesystem::path in = folder / "stdin";
    const std::filesystem::path out = folder / "stdout";
    const std::filesystem::path err = folder / "stderr";
    writeFile(in, input);

    std::wstring line;
    appendQuoted(line, wide(program));
    for (const std::string &argument : arguments) {
        line += L' ';
        appendQuoted(line, wide(argument));
    }
    std::wstring block;
    for (const std::string &variable : mergedEnvironment(environment)) {
        block += wide(variable);
        block += L'\0';
    }
    block += L'\0';

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = openInherited(in, false);
    startup.hStdOutput = openInherited(out, true);
    startup.hStdError = openInherited(err, true);
    PROCESS_INFORMATION child{};
    const std::wstring name = wide(program);
    const BOOL created =
        ::CreateProcessW(searchPath ? nullptr : name.c_str(), line.data(), nullptr, nullptr, TRUE,
                         CREATE_UNICODE_ENVIRONMENT, block.data(), nullptr, &startup, &child);
    const DWORD startError = created ? 0 : ::GetLastError();
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        ::CloseHandle(handle);
    DuloRun run;
    if (!created) {
        run.err = "cannot start " + program + ": " + systemMessage(startError);
        return run;
    }
    run.started = true;
    DWORD exitCode = 0;
    if (::WaitForSingleObject(child.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(child.hProcess, &exitCode)) {
        run.err = "cannot wait for " + program + ": " + systemMessage(::GetLastError());
        exitCode = static_cast<DWORD>(-1);
    }
    PROCESS_MEMORY_COUNTERS memory{};
    if (::GetProcessMemoryInfo(child.hProcess, &memory, sizeof memory))
        run.maxResidentKiB = static_cast<long>(memory.PeakWorkingSetSize / 1024);
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    run.exitCode = static_cast<int>(exitCode);
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}
#else
DuloRun spawnAndWait(const std::string &program, bool searchPath,
                     const std::vector<std::string> &arguments, const std::string &input,
                     const std::vector<std::string> &environment = {})
{
    ScratchFolder folder;
    const std::filesystem::path in = folder / "stdin";
    const std::filesystem::path out = folder / "stdout";
    const std::filesystem::path err = folder / "stderr";
    writeFile(in, input);

    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char *> pointers;
    for (std::string &argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    std::vector<std::string> variables = mergedEnvironment(environment);
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned =
        searchPath
            ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, pointers.data(), envp.data())
            : posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    DuloRun run;
    if (spawned != 0) {
        run.err = "cannot start " + program + ": " + std::strerror(spawned);
        return run;
    }
    run.started = true;
    int status = 0;
    struct rusage usage
    {
    };
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            break;
    }
    run.maxResidentKiB = usage.ru_maxrss;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}
#endif

} // namespace

DuloRun runDulo(const std::vector<std::string> &arguments, const std::string &input,
                const std::vector<std::string> &environment)
{
    // The examples were saved in Chicago: there their dates read back to the same text.
    std::vector<std::string> variables = {"TZ=America/Chicago"};
    variables.insert(variables.end(), environment.begin(), environment.end());
    DuloRun run = spawnAndWait(DULO_BINARY, false, arguments, input, variables);
    if (!run.started)
        ADD_FAILURE() << run.err;
    return run;
}

DuloRun runProgram(const std::string &program, const std::vector<std::string> &arguments,
                   const std::string &input)
{
    // No variables are added, so the program sees the test's own environment, without the time
    // zone that runDulo sets.
    return spawnAndWait(program, true, arguments, input);
}

ScratchFolder::ScratchFolder()
{
#ifdef _WIN32
    std::random_device device;
    std::mt19937_64 random(device() ^ ::GetCurrentProcessId());
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() /
            ("dulo-cli-test-" + std::to_string(random() % 1000000000));
        if (std::filesystem::create_directory(candidate))
            m_path = candidate;
    }
    if (m_path.empty())
        throw std::runtime_error("cannot make a scratch folder");
#else
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dulo-cli-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    m_path = pattern;
#endif
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string readFile(const std::filesystem::path &path)
{
    // Binary mode keeps line endings as they are for byte comparisons. A file that cannot be
    // opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path examplePath(const std::string &name)
{
    // With the separator the examples' folder is written with, as the tests search outputs
    // for it.
    return (std::filesystem::path(DULO_EXAMPLES) / name).generic_string();
}
