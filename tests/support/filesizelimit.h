#pragma once

#include <csignal>
#include <sys/resource.h>

// A disk that fills up, for as long as the object lives: no file of the
// process grows beyond `bytes`; a write past it fails (as on a full disk)
// instead of stopping the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_applied = setrlimit(RLIMIT_FSIZE, &limited) == 0;
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool Applied() const { return m_applied; }

private:
    rlimit m_saved{};
    bool m_applied = false;
    void (*m_signal)(int) = SIG_DFL;
};
