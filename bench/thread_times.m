function [t1, tn] = thread_times (f)
  % [t1, tn] = thread_times (f): best times of f () on one thread
  % (GM_THREADS=1) and on every core (GM_THREADS unset), each as best_time
  % takes it. GM_THREADS is restored afterwards.
  saved = getenv ('GM_THREADS');
  unwind_protect
    setenv ('GM_THREADS', '1');
    t1 = best_time (f);
    unsetenv ('GM_THREADS');
    tn = best_time (f);
  unwind_protect_cleanup
    if (isempty (saved))
      unsetenv ('GM_THREADS');
    else
      setenv ('GM_THREADS', saved);
    end
  end_unwind_protect
end
