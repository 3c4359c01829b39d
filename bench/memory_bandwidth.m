function [bw, bw_all] = memory_bandwidth ()
  % [BW, BW_ALL] = memory_bandwidth (): the read bandwidth from memory in
  % GB/s on one core and on every core (bench_read_bandwidth over 1 GB, best
  % of 5), printed with what the "% bw" columns compare with them.
  cores = nproc ();
  bw = bench_read_bandwidth (1024, 5);
  bw_all = bench_read_bandwidth (1024, 5, cores);
  printf ('%d cores; read bandwidth from memory: single core %.1f GB/s, all cores %.1f GB/s\n', ...
          cores, bw, bw_all);
  printf (['%% bw: the bandwidth a module reaches over the single-core one (the all-core\n' ...
           'one for passes on every core); data that fits in the cache (the smaller\n' ...
           'sizes) reads faster than memory, so it can pass 100%%\n']);
end
