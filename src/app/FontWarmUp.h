#pragma once

#include <thread>

#if DULO_HAVE_FONTCONFIG
extern "C" int FcInit(void);
#endif

// Fontconfig reads its configuration and font caches the first time a window lays out text,
// which takes longer than anything else the first window does. None of it needs the display,
// so it is done on a thread of its own while QApplication connects to the display; Qt then finds
// it done. (FcInit may be called from any thread and any number of times.)
class FontWarmUp
{
public:
    FontWarmUp()
    {
#if DULO_HAVE_FONTCONFIG
        m_thread = std::thread([] { FcInit(); });
#endif
    }
    ~FontWarmUp()
    {
        wait();
    }

    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};
