function [t1, tn] = thread_times (f)
  % [t1, tn] = thread_times (f): best times of f () on one thread
  % (GM_THREADS=1) and on every core (GM_THREADS unset). The runs alternate,
  % so that a change in the load of the shared machine falls on both; each
  % side gets at least five runs and about half a second, as in best_time.
  % GM_THREADS is restored afterwards.
  addpath (fullfile (fileparts (fileparts (mfilename ('fullpath'))), 'tests', 'octave', 'tools'));
  saved = getenv ('GM_THREADS');
  unwind_protect
    t = [Inf Inf];
    total = [0 0];
    sides = {'1', ''};   % one thread, every core
    runs = 0;
    while (runs < 5 || any (total < 0.5))
      for side = 1:2
        set_threads (sides{side});
        tic;
        f ();
        e = toc;
        t(side) = min (t(side), e);
        total(side) += e;
      end
      runs++;
    end
    t1 = t(1);
    tn = t(2);
  unwind_protect_cleanup
    set_threads (saved);
  end_unwind_protect
end
