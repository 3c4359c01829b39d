function progress_bar (done, total, started, count)
  % progress_bar (DONE, TOTAL, STARTED, COUNT): redraws a one-line progress
  % bar on the terminal for DONE of TOTAL units of work, with the text COUNT,
  % the time since the tic STARTED and an estimate of the time left; ends
  % the line when DONE reaches TOTAL.
  width = 40;
  filled = round (width * done / total);
  elapsed = toc (started);
  left = elapsed * (total - done) / max (done, eps);
  fprintf ('\r  [%s%s] %3d%%  %s, %s elapsed, about %s left ', repmat ('#', 1, filled), ...
          repmat ('.', 1, width - filled), round (100 * done / total), count, ...
          clock_time (elapsed), clock_time (left));
  if (done >= total)
    fprintf ('\n');
  end
  if (exist ('OCTAVE_VERSION', 'builtin'))
    fflush (stdout);
  end
end

function s = clock_time (seconds)
  seconds = round (seconds);
  s = sprintf ('%d:%02d', floor (seconds / 60), mod (seconds, 60));
end
