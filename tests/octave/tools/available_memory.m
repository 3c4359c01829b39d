function bytes = available_memory ()
  % The memory the system can still hand out without swapping (MemAvailable
  % of /proc/meminfo), in bytes; 0 where it is not known, so that a test
  % which needs much of it skips there.
  bytes = 0;
  fid = fopen ('/proc/meminfo', 'r');
  if (fid < 0)
    return;
  end
  text = fread (fid, Inf, 'char=>char')';
  fclose (fid);
  t = regexp (text, 'MemAvailable:\s*(\d+) kB', 'tokens', 'once');
  if (~isempty (t))
    bytes = str2double (t{1}) * 1024;
  end
end
