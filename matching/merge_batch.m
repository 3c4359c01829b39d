function [results, key] = merge_batch (folder)
  % merge_batch  The results of a batch run in shards, from the parts the shards wrote.
  %   results = merge_batch(folder)
  %   [results, key] = merge_batch(folder)
  %
  %   Reads the parts part_1_of_K.mat ... part_K_of_K.mat that the K shards
  %   run_batch(fn, problems, 'shard', [k K], 'parts', folder) wrote, and
  %   returns what one run run_batch(fn, problems) returns: results{k} =
  %   fn(problems{k}) for every problem, in a cell array of the shape of
  %   problems, the same values bit for bit.
  %
  %   Input:
  %     folder   the folder of the parts
  %
  %   Outputs:
  %     results  cell array of every problem's result
  %     key      the value the shards stored with 'key' (the same in every
  %              part)
  %
  %   Errors: graph_matching:matching:badInput for a folder that is not
  %   text; graph_matching:matching:badData for no parts in the folder; parts of batches split into different numbers of
  %   shards (clear the folder of the older run); missing shards (the message
  %   lists them, e.g. a job of the array that failed or still runs); a part
  %   that cannot be read or is no part of run_batch; parts of different
  %   batches (another number of problems, another key).
  %
  %   Example: a batch in three shards, as three jobs of an array would run it
  %     addpath('matching');
  %     folder = tempname();
  %     solve = @(n) sum(rand(n, 1));
  %     for k = 1:3
  %       run_batch(solve, num2cell(1:10), 'shard', [k 3], 'parts', folder, 'progress', false);
  %     end
  %     results = merge_batch(folder);
  %     isequal(results, run_batch(solve, num2cell(1:10), 'progress', false))   % 1
  if (isstring (folder) && isscalar (folder))
    folder = char (folder);
  end
  if (~(ischar (folder) && size (folder, 1) == 1))
    bad_input ('merge_batch', 'folder must be the name of the folder of the parts, got %s', describe (folder));
  end
  listing = dir (fullfile (folder, 'part_*_of_*.mat'));
  names = {listing.name};
  shards = zeros (0, 2);
  for f = 1:numel (names)
    tokens = regexp (names{f}, '^part_(\d+)_of_(\d+)\.mat$', 'tokens', 'once');
    if (~isempty (tokens))
      shards(end+1,:) = [str2double(tokens{1}), str2double(tokens{2})];
    end
  end
  if (isempty (shards))
    bad_part (sprintf ('no parts part_k_of_K.mat in %s', folder));
  end
  K = unique (shards(:,2));
  if (numel (K) > 1)
    bad_part (sprintf ('%s holds parts of batches in %s shards; keep the parts of one run only', ...
                       folder, strjoin (arrayfun (@num2str, K(:).', 'UniformOutput', false), ' and ')));
  end
  missing = setdiff (1:K, shards(:,1));
  if (~isempty (missing))
    bad_part (sprintf ('%s lacks the parts of shards %s of %d', folder, ...
                       strjoin (arrayfun (@num2str, missing, 'UniformOutput', false), ', '), K));
  end
  for k = 1:K
    file = fullfile (folder, sprintf ('part_%d_of_%d.mat', k, K));
    part = read_part (file, [k K]);
    if (k == 1)
      first = part;
      results = cell (part.shape);
      key = part.key;
    elseif (part.count ~= first.count || ~isequaln (part.key, first.key))
      bad_part (sprintf ('%s is a part of another batch than part_1_of_%d.mat (%s)', file, K, ...
                         difference (part, first)));
    end
    results(part.indices) = part.results;
  end
end

function part = read_part (file, shard)
  % the part in FILE, checked to be shard SHARD of a run_batch run
  try
    loaded = load (file);
  catch err
    bad_part (sprintf ('cannot read %s: %s', file, err.message));
  end
  fields = {'count', 'shape', 'shard', 'indices', 'results', 'key'};
  if (~(isfield (loaded, 'part') && isstruct (loaded.part) && all (isfield (loaded.part, fields))))
    bad_part (sprintf ('%s is no part written by run_batch', file));
  end
  part = loaded.part;
  if (~isequal (part.shard, shard) || ~isequal (part.indices, shard(1):shard(2):part.count) ...
      || numel (part.results) ~= numel (part.indices) || prod (part.shape) ~= part.count)
    bad_part (sprintf ('%s does not hold shard %d of %d of a batch', file, shard(1), shard(2)));
  end
end

function text = difference (a, b)
  if (a.count ~= b.count)
    text = sprintf ('%d problems, not %d', a.count, b.count);
  else
    text = 'another key';
  end
end

function bad_part (text)
  error ('graph_matching:matching:badData', 'merge_batch: %s', text);
end
